/*
 * Checks which haptic is played for each kind requested, and that the setting held by the save
 * manager silences all of them. The fixture gives its world an in-memory store and a recording
 * haptics service, so what a static request caused can be read back from the recorder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/persistence/SaveManager.h"
#include "game/services/VibrationManager.h"

namespace {

using engine::HapticKind;
using game::VibrationManager;

class VibrationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is installed before the save manager is created, so each test starts from a fresh
    // save.
    engine::Services::Current().Install(
        {.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>(), .haptics = haptics});
    engine::LifecycleBatch batch;
    saves = engine::GameObject::Create("Saves")->AddComponent<game::SaveManager>();
    saves->writeMode = game::SaveWriter::Mode::Synchronous;
  }

  engine::World world;
  std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
  // Not owned here: the component belongs to a game object created in SetUp.
  game::SaveManager* saves = nullptr;
};

}  // namespace

TEST_F(VibrationManagerTest, EachRequestPlaysOneStepFirmer) {
  struct Case {
    HapticKind asked, played;
  };
  // Only two kinds step up: light to medium and medium to heavy. The rest play medium, so a
  // request for HeavyImpact comes out softer.
  for (const Case c : {Case{HapticKind::MediumImpact, HapticKind::HeavyImpact},
                       Case{HapticKind::LightImpact, HapticKind::MediumImpact},
                       Case{HapticKind::Success, HapticKind::MediumImpact},
                       Case{HapticKind::Failure, HapticKind::MediumImpact},
                       // Kinds the game does not ask for follow the same rule.
                       Case{HapticKind::Selection, HapticKind::MediumImpact},
                       Case{HapticKind::Warning, HapticKind::MediumImpact},
                       Case{HapticKind::HeavyImpact, HapticKind::MediumImpact},
                       Case{HapticKind::RigidImpact, HapticKind::MediumImpact},
                       Case{HapticKind::SoftImpact, HapticKind::MediumImpact}}) {
    // Cleared for each case, so the comparison with a one-element list also catches a request that
    // plays twice.
    haptics->Clear();
    VibrationManager::Vibrate(c.asked);
    EXPECT_EQ(haptics->Played(), std::vector<HapticKind>{c.played})
        << engine::HapticKindName(c.asked);
  }
}

TEST_F(VibrationManagerTest, NothingPlaysWithHapticsSwitchedOff) {
  ASSERT_TRUE(saves->state.isHapticOn);  // on in a fresh save
  saves->SetHaptic(false);
  for (const HapticKind kind :
       {HapticKind::Selection, HapticKind::Success, HapticKind::Warning, HapticKind::Failure,
        HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact,
        HapticKind::RigidImpact, HapticKind::SoftImpact})
    VibrationManager::Vibrate(kind);
  // One check after the loop covers all nine kinds, since a single leak would leave an entry.
  EXPECT_TRUE(haptics->Played().empty());
  // Switched on again (the HUD's button), requests play again.
  saves->SetHaptic(true);
  VibrationManager::Vibrate(HapticKind::LightImpact);
  // Exactly one entry: the requests made while haptics were off are dropped, not kept for later.
  EXPECT_EQ(haptics->Played(), std::vector<HapticKind>{HapticKind::MediumImpact});
}
