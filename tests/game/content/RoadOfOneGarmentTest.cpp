// Level 1 as shipped, with its first machine standing open (its pad taken away, bought), played
// headless by the joystick: the avatar takes the roller's rope, plugs it into the machine, which
// sews; it picks the garments up from the machine's box and drops them into the model's box, and
// the mannequin wears one.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/BalanceFile.h"
#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"
#include "game/level/OpenArea.h"
#include "game/level/StageManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerRopeController.h"
#include "game/player/PlayerStackController.h"
#include "game/production/ClothBox.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"
#include "support/BootedGame.h"
#include "support/LevelOneWithOpen.h"
#include "support/StickWalk.h"

using namespace game;

namespace {

using testsupport::LevelOneWithOpen;

class RoadOfOneGarment : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = std::make_unique<testsupport::BootedGame>(testsupport::ShippedGameWithUpgradesSetup());
    loop = std::make_unique<engine::FrameLoop>(scene->world);
    scene->Run(10);

    std::string error;
    auto json = ParseJsonText(LevelOneWithOpen({"Roller1", "SewingMachine1", "Model1"}),
                              "level-1.json", error);
    ASSERT_TRUE(json) << error;
    // The first machine counts as bought, so the tutorial lets the rope be taken.
    scene->saves->UnlockPlaceByUnlockType(Enums::UnlockType::SewingMachine,
                                          Enums::ObjectName::SewingMachine1);
    std::vector<std::string> errors;
    auto level = ParseLevel(*json, "level-1.json", errors);
    ASSERT_TRUE(level && errors.empty()) << (errors.empty() ? "" : errors[0]);
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(*level), nullptr);
    }
    Hold({0, 0}, 30);  // the level starts; the roller's start-up routine runs
    avatar = Player::Instance();
    roller = engine::FindObjectOfType<RollerController>();
    machine = engine::FindObjectOfType<SewingMachine>();
    model = engine::FindObjectOfType<Model>();
    ASSERT_TRUE(avatar && roller && machine && model);
  }

  void Hold(glm::vec2 stick, int frames) { testsupport::HoldStick(*loop, stick, frames); }
  static glm::vec2 Floor(const engine::Transform& t) { return testsupport::FloorOf(t); }
  bool WalkUntil(glm::vec2 target, const std::function<bool()>& done, float seconds) {
    return testsupport::WalkUntil(*loop, avatar->transform(), target, done, seconds);
  }
  // Puts the avatar on the floor a little off `at`, as if it had just walked there.
  void StandNear(glm::vec2 at, glm::vec2 offset) {
    Hold({0, 0}, 1);
    const glm::vec2 p = at + offset;
    avatar->transform().SetPosition({p.x, 0.0f, p.y});
    Hold({0, 0}, 2);
  }

  std::unique_ptr<testsupport::BootedGame> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  Player* avatar = nullptr;
  RollerController* roller = nullptr;
  SewingMachine* machine = nullptr;
  Model* model = nullptr;
};

TEST_F(RoadOfOneGarment, RollerToMachineToBoxToModel) {
  // The roller: walk in and wait; the rope comes along.
  const glm::vec2 rollerAt = Floor(roller->transform());
  StandNear(rollerAt, {2.0f, 0.0f});
  PlayerRopeController* ropes = avatar->PlayerRopeController();
  ASSERT_NE(ropes, nullptr);
  ASSERT_TRUE(WalkUntil(
      rollerAt, [&] { return ropes->CarriedRoller() == roller; }, 4.0f))
      << "the avatar never took the rope";
  Hold({0, 0}, 10);

  // The machine: walk into it; the rope is plugged in and it sews.
  const glm::vec2 machineAt = Floor(machine->transform());
  const bool plugged = WalkUntil(
      machineAt, [&] { return machine->ConnectedRopeCount() == 1; }, 6.0f);
  ASSERT_TRUE(plugged) << "the rope was never plugged in; the avatar stands at "
                       << Floor(avatar->transform()).x << "," << Floor(avatar->transform()).y
                       << ", the machine at " << machineAt.x << "," << machineAt.y
                       << ", carrying: " << (ropes->CarriedRoller() != nullptr);
  Hold({0, 0}, 1);
  ClothBox* box = machine->GetClothBox();
  ASSERT_NE(box, nullptr);
  StandNear(Floor(box->transform()), {0.0f, -4.0f});  // out of the way while it sews
  // A garment takes 43 s at the first speed level.
  for (int i = 0; i < 200 * 60 && box->ClothCount() < 3; ++i) Hold({0, 0}, 1);
  EXPECT_GE(machine->SewnCount(), 3);
  ASSERT_GE(box->ClothCount(), 3);
  EXPECT_LT(roller->Clip(), 1.0);  // the spool wound down

  // The box: walk in; garments come onto the avatar's back.
  PlayerStackController* stack = avatar->PlayerStackController();
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(WalkUntil(
      Floor(box->transform()), [&] { return stack->StackCount() >= 3; }, 6.0f))
      << "no garments were picked up";

  // The model's box: walk in; the garments go in and the mannequin wears one.
  ClothBox* modelBox = model->GetClothBox();
  ASSERT_NE(modelBox, nullptr);
  StandNear(Floor(modelBox->transform()), {-2.0f, 0.0f});
  ASSERT_TRUE(WalkUntil(
      Floor(modelBox->transform()), [&] { return stack->StackCount() == 0; }, 6.0f))
      << "the garments were never dropped";
  Hold({0, 0}, 60);
  EXPECT_TRUE(model->CanTakeCloth());

  // That was the tutorial, walked through: the yarn taken, plugged in, the clothes picked up
  // and the model dressed. Its end opens the first stage, shown by its camera.
  EXPECT_TRUE(scene->saves->state.isTutorialPassed);
  EXPECT_EQ(scene->saves->state.inLevelSaves.stageCounter, 1);
  ASSERT_NE(StageManager::Instance(), nullptr);
  EXPECT_TRUE(StageManager::Instance()->areaOpen[0]->gameObject().ActiveSelf());
  EXPECT_NE(engine::GameObject::Find("SewingMachine2"), nullptr);  // its pad
  EXPECT_FALSE(avatar->PlayerJoystickMovement()->canMove());       // the camera shows it
  Hold({0, 0}, 4 * 60);
  EXPECT_TRUE(avatar->PlayerJoystickMovement()->canMove());
}

}  // namespace
