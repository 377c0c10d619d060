// A fresh level 1 as shipped, its tutorial walked through by the joystick, following where
// each step's arrow points: the yarn, the machine, its cloth box, the model. The first
// machine counts as bought (a fixture save) and stands open (the debug open), since paying
// at pads is not played here. The tutorial's end opens stage 1.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/time/FrameLoop.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"
#include "game/level/OpenArea.h"
#include "game/level/StageManager.h"
#include "game/level/TutorialManager.h"
#include "game/level/TutorialStep.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/production/ClothBox.h"
#include "game/production/SewingMachine.h"
#include "support/BootedGame.h"
#include "support/StickWalk.h"

using namespace game;

namespace {

class TutorialScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Run(10);
    scene.saves->UnlockPlaceByUnlockType(Enums::UnlockType::SewingMachine,
                                         Enums::ObjectName::SewingMachine1);
    std::vector<std::string> errors;
    auto level =
        ReadLevelFile(std::string(THREADLINE_SOURCE_DIR) + "/content/levels/level-1.json", errors);
    ASSERT_TRUE(level) << errors[0];
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(*level), nullptr);
    }
    Hold({0, 0}, 62);  // the saved unlock has opened the first machine
    avatar = Player::Instance();
    tutorial = TutorialManager::Instance();
    ASSERT_TRUE(avatar && tutorial);
  }

  void Hold(glm::vec2 stick, int frames) { testsupport::HoldStick(loop, stick, frames); }
  static glm::vec2 Floor(const engine::Transform& t) { return testsupport::FloorOf(t); }
  bool WalkUntil(glm::vec2 target, const std::function<bool()>& done, float seconds) {
    return testsupport::WalkUntil(loop, avatar->transform(), target, done, seconds);
  }
  bool WalkTo(glm::vec2 target) {
    return WalkUntil(
        target, [&] { return glm::distance(Floor(avatar->transform()), target) < 0.2f; }, 8.0f);
  }
  // Where the shown step's arrow points.
  glm::vec2 Arrow() const {
    const int i = tutorial->Index();
    const auto* step =
        tutorial->tutorialList.at(static_cast<std::size_t>(i))->GetComponent<TutorialStep>();
    EXPECT_TRUE(step->gameObject().ActiveSelf());
    return Floor(*step->target.Get());
  }
  std::function<bool()> StepIs(int index) {
    return [this, index] { return tutorial->Index() == index; };
  }

  testsupport::BootedGame scene{testsupport::ShippedGameSetup()};
  engine::FrameLoop loop{scene.world};
  Player* avatar = nullptr;
  TutorialManager* tutorial = nullptr;
};

}  // namespace

TEST_F(TutorialScenario, WalkingWhereTheArrowsPointEndsTheTutorialWithStageOneOpen) {
  ASSERT_EQ(tutorial->Index(), 1);  // the machine is bought: take the yarn
  // Up the middle aisle between the pillars, along the free row, then into the roller.
  ASSERT_TRUE(WalkTo({0.0f, 1.5f}));
  ASSERT_TRUE(WalkTo({-9.2f, 1.5f}));
  ASSERT_TRUE(WalkTo({-9.2f, Arrow().y}));
  ASSERT_TRUE(WalkUntil(Arrow(), StepIs(2), 6.0f)) << "the yarn was never taken";

  // Into the machine the arrow now points at: the yarn is plugged in.
  ASSERT_TRUE(WalkUntil(Arrow(), StepIs(3), 8.0f)) << "the yarn was never plugged in";
  auto* machine = engine::FindObjectOfType<SewingMachine>();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->ConnectedRopeCount(), 1);

  // Out of the way while the first garment is sewn, then into its box.
  const glm::vec2 box = Arrow();
  ASSERT_TRUE(WalkTo(box + glm::vec2(0.0f, -3.0f)));
  Hold({0, 0}, 1);
  for (int i = 0; i < 120 * 60 && machine->GetClothBox()->ClothCount() < 1; ++i) Hold({0, 0}, 1);
  ASSERT_GE(machine->GetClothBox()->ClothCount(), 1);
  ASSERT_TRUE(WalkUntil(box, StepIs(4), 6.0f)) << "the clothes were never picked up";

  // To the model, round the pillars on the free row.
  ASSERT_TRUE(WalkTo({box.x, 1.5f}));
  ASSERT_TRUE(WalkTo({3.5f, 1.5f}));
  ASSERT_TRUE(WalkUntil(
      Arrow() + glm::vec2(-1.7f, 0.0f), [&] { return scene.saves->state.isTutorialPassed; }, 6.0f))
      << "the model was never dressed";

  EXPECT_EQ(scene.saves->state.inLevelSaves.stageCounter, 1);
  EXPECT_TRUE(StageManager::Instance()->areaOpen[0]->gameObject().ActiveSelf());
  EXPECT_FALSE(StageManager::Instance()->areaClose[0]->ActiveSelf());
  for (const auto& step : tutorial->tutorialList) EXPECT_FALSE(step->ActiveSelf());
}
