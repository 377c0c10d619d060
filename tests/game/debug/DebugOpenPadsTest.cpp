// The debug run's open-all key on a floor of two pads: one opening a sewing machine, one a
// roller. Frames of 1/60 s through the frame loop, keys pressed as the front-end presses them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/debug/DebugKeys.h"
#include "game/debug/DebugOpenPads.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/prefabs/SewingMachinePrefab.h"
#include "game/prefabs/UnlockPadPrefab.h"
#include "game/production/SewingMachine.h"
#include "game/production/SewingMachineManager.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DebugOpenPadsTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Services::Current().Install({.keyValueStore = store});
    engine::LifecycleBatch batch;
    auto* managers = engine::GameObject::Create("Managers");
    saves = managers->AddComponent<SaveManager>();
    saves->writeMode = SaveWriter::Mode::Synchronous;
    manager = managers->AddComponent<SewingMachineManager>();
    auto* avatar = engine::GameObject::Create("Avatar");
    avatar->AddComponent<PlayerJoystickMovement>();
    avatar->AddComponent<DebugKeys>();
    avatar->AddComponent<Player>();

    UnlockPadPrefab::Config machinePad;
    machinePad.place.unlockType = Enums::UnlockType::SewingMachine;
    machinePad.place.objectName = Enums::ObjectName::SewingMachine2;
    machinePad.opens = [](engine::Transform* parent) {
      SewingMachinePrefab::Config c;
      c.objectName = Enums::ObjectName::SewingMachine2;
      return SewingMachinePrefab::Build(c, Placed{"SewingMachine2", {0.0f, 4.0f}}, parent);
    };
    machinePadRoot = UnlockPadPrefab::Build(machinePad, Placed{"Pad1", {0.0f, 2.0f}}, nullptr);
    UnlockPadPrefab::Config rollerPad;
    rollerPad.place.unlockType = Enums::UnlockType::Rope;
    rollerPad.place.objectName = Enums::ObjectName::Roller2;
    rollerPad.opens = [](engine::Transform* parent) {
      RollerPrefab::Config c;
      c.objectName = Enums::ObjectName::Roller2;
      return RollerPrefab::Build(c, Placed{"Roller2", {4.0f, 4.0f}}, parent);
    };
    rollerPadRoot = UnlockPadPrefab::Build(rollerPad, Placed{"Pad2", {4.0f, 2.0f}}, nullptr);
  }

  void Press(engine::Key key) {
    loop.RunFrame(kFrame, [&](engine::InputState& in) { in.KeyDown(key); });
    loop.RunFrame(kFrame, [&](engine::InputState& in) { in.KeyUp(key); });
  }

  static engine::GameObject& Inside(engine::GameObject* pad) {
    return pad->transform().GetChild(0)->gameObject();
  }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  SaveManager* saves = nullptr;
  SewingMachineManager* manager = nullptr;
  engine::GameObject* machinePadRoot = nullptr;
  engine::GameObject* rollerPadRoot = nullptr;
};

// In a debug run "o" puts what every pad holds on the floor: the machine joins the machines in
// play, the pads vanish and take no payment, and the save holds nothing more than before.
TEST_F(DebugOpenPadsTest, TheKeyOpensEveryPadOfTheLevelAndSavesNothing) {
  loop.RunFrame(kFrame, [](engine::InputState&) {});
  const SaveState before = saves->state;
  Press(engine::Key::O);
  EXPECT_FALSE(Inside(machinePadRoot).ActiveSelf());  // not outside a debug run

  world.Settings().isDebugBuild = true;
  Press(engine::Key::O);
  for (engine::GameObject* pad : {machinePadRoot, rollerPadRoot}) {
    EXPECT_TRUE(Inside(pad).ActiveInHierarchy()) << pad->Name();
    EXPECT_FALSE(pad->transform().GetChild(1)->gameObject().ActiveSelf()) << pad->Name();
    for (engine::Collider* trigger : pad->GetComponents<engine::Collider>())
      EXPECT_FALSE(trigger->Enabled()) << pad->Name();
  }
  SewingMachine* machine = Inside(machinePadRoot).GetComponent<SewingMachine>();
  EXPECT_EQ(manager->GetSewingMachineByObjectName(Enums::ObjectName::SewingMachine2), machine);
  loop.RunFrames(80, kFrame);  // the roller through its start-up
  EXPECT_TRUE(saves->state == before);

  EXPECT_EQ(DebugOpenPads::OpenAll(), 0);  // already open: nothing twice
}

}  // namespace
}  // namespace game
