// Level 1 as shipped, opening in stages: saved stages restored without camera moves, the
// next stage shown by its camera while the avatar waits (real time, whatever the game
// speed), the tutorial's steps and its end, and the floor's navigation after a blocker goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/NavigationSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/FrameLoop.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"
#include "game/level/OpenArea.h"
#include "game/level/StageManager.h"
#include "game/level/TutorialManager.h"
#include "game/level/TutorialStep.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/unlocks/UnlockPlace.h"
#include "support/BootedGame.h"

using namespace game;

namespace {

class LevelOneStages : public ::testing::Test {
 protected:
  // Builds level 1 on a save with these stages open, tutorial state and first machine.
  void Open(int stageCounter = 0, bool tutorialPassed = false, bool machineBought = false) {
    scene.Run(10);
    scene.saves->state.inLevelSaves.stageCounter = stageCounter;
    scene.saves->state.isTutorialPassed = tutorialPassed;
    if (machineBought)
      scene.saves->UnlockPlaceByUnlockType(Enums::UnlockType::SewingMachine,
                                           Enums::ObjectName::SewingMachine1);
    std::vector<std::string> errors;
    auto read =
        ReadLevelFile(std::string(THREADLINE_SOURCE_DIR) + "/content/levels/level-1.json", errors);
    ASSERT_TRUE(read) << errors[0];
    level = *read;
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(level), nullptr);
    }
    scene.Run(60);  // the level has started: the rollers' start-up routines are through
    stages = StageManager::Instance();
    tutorial = TutorialManager::Instance();
    ASSERT_TRUE(stages && tutorial && Player::Instance());
    writes = testsupport::WriteCount();
  }

  OpenArea* Area(int i) const { return stages->areaOpen.at(static_cast<std::size_t>(i)).Get(); }
  bool AreaOpen(int i) const { return Area(i)->gameObject().ActiveSelf(); }
  bool BlockerUp(int i) const {
    return stages->areaClose.at(static_cast<std::size_t>(i))->ActiveSelf();
  }
  engine::VirtualCamera* AreaCamera(int i) const { return Area(i)->virtualCamera.Get(); }
  bool AvatarCanMove() const { return Player::Instance()->PlayerJoystickMovement()->canMove(); }
  int ActiveStep() const {
    int active = -1;
    for (std::size_t i = 0; i < tutorial->tutorialList.size(); ++i)
      if (tutorial->tutorialList[i]->ActiveSelf()) {
        EXPECT_EQ(active, -1) << "two steps show at once";
        active = static_cast<int>(i);
      }
    return active;
  }

  testsupport::BootedGame scene{testsupport::ShippedGameSetup()};
  LevelDefinition level;
  StageManager* stages = nullptr;
  TutorialManager* tutorial = nullptr;
  std::uint64_t writes = 0;
};

}  // namespace

TEST_F(LevelOneStages, ASavedStageCounterOpensItsAreasAtLoadWithoutCameraMovesOrWrites) {
  Open(2, true);
  EXPECT_EQ(stages->stageIndex, 2);
  EXPECT_TRUE(AreaOpen(0));
  EXPECT_TRUE(AreaOpen(1));
  EXPECT_FALSE(AreaOpen(2));
  EXPECT_FALSE(BlockerUp(0));
  EXPECT_FALSE(BlockerUp(1));
  EXPECT_TRUE(BlockerUp(2));
  // What the areas hold stands on the floor; the last area's gate does not.
  EXPECT_NE(engine::GameObject::Find("SewingMachine3"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("ExitGate"), nullptr);
  EXPECT_EQ(AreaCamera(0)->priority, 0);
  EXPECT_EQ(AreaCamera(1)->priority, 0);
  EXPECT_TRUE(AvatarCanMove());
  EXPECT_EQ(testsupport::WriteCount(), writes);
}

TEST_F(LevelOneStages, NextStagePastTheLastChangesNothingAndWritesNothing) {
  Open(3, true);
  ASSERT_TRUE(AreaOpen(2));
  stages->NextStage();
  scene.Run(2);
  EXPECT_EQ(scene.saves->state.inLevelSaves.stageCounter, 3);
  EXPECT_TRUE(AvatarCanMove());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(AreaCamera(i)->priority, 0);
  EXPECT_EQ(testsupport::WriteCount(), writes);
}

struct TutorialStart {
  const char* name;
  bool machineBought;
  int step;
};
class LevelOneTutorialStart : public LevelOneStages,
                              public ::testing::WithParamInterface<TutorialStart> {};

TEST_P(LevelOneTutorialStart, AtTheMachinePadOrAtTheRollerOnceTheMachineIsBought) {
  Open(0, false, GetParam().machineBought);
  ASSERT_EQ(tutorial->tutorialList.size(), 5u);
  EXPECT_EQ(tutorial->Index(), GetParam().step);
  EXPECT_EQ(ActiveStep(), GetParam().step);
  EXPECT_EQ(tutorial->CanTakeRope(), GetParam().step > 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, LevelOneTutorialStart,
                         ::testing::Values(TutorialStart{"FreshGame", false, 0},
                                           TutorialStart{"MachineBought", true, 1}),
                         [](const ::testing::TestParamInfo<TutorialStart>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LevelOneStages, APassedTutorialShowsNoStep) {
  Open(1, true);
  EXPECT_EQ(ActiveStep(), -1);
  EXPECT_TRUE(tutorial->CanTakeRope());
}

TEST_F(LevelOneStages, TakingClothTwiceAdvancesTheTutorialOnce) {
  Open(0, false, true);
  tutorial->NextTutorial();  // the yarn taken
  tutorial->NextTutorial();  // and plugged in
  ASSERT_EQ(tutorial->Index(), 3);
  tutorial->TakeCloth();
  tutorial->TakeCloth();
  EXPECT_EQ(tutorial->Index(), 4);
  EXPECT_EQ(ActiveStep(), 4);
  EXPECT_FALSE(scene.saves->state.isTutorialPassed);
}

TEST_F(LevelOneStages, TheFifthStepEndsTheTutorialOpeningTheFirstStageWithItsCamera) {
  Open();
  for (int i = 0; i < 4; ++i) tutorial->NextTutorial();
  EXPECT_EQ(ActiveStep(), 4);
  EXPECT_FALSE(AreaOpen(0));
  EXPECT_EQ(testsupport::WriteCount(), writes);  // steps are not saved

  tutorial->NextTutorial();
  EXPECT_EQ(ActiveStep(), -1);
  EXPECT_TRUE(scene.saves->state.isTutorialPassed);
  EXPECT_EQ(scene.saves->state.inLevelSaves.stageCounter, 1);
  EXPECT_GT(testsupport::WriteCount(), writes);
  EXPECT_TRUE(AreaOpen(0));
  EXPECT_FALSE(BlockerUp(0));
  EXPECT_EQ(AreaCamera(0)->priority, OpenArea::kShowPriority);
  EXPECT_FALSE(AvatarCanMove());
  // The area's camera looks where the level file says.
  const engine::Transform& eye = AreaCamera(0)->transform();
  const glm::vec3 forward = eye.Forward();
  ASSERT_LT(forward.y, 0.0f);
  const glm::vec3 seen = eye.Position() + forward * (-eye.Position().y / forward.y);
  ASSERT_TRUE(level.areaOpen[0].camera);
  EXPECT_NEAR(seen.x, level.areaOpen[0].camera->lookAt.x, 0.05f);
  EXPECT_NEAR(seen.z, level.areaOpen[0].camera->lookAt.y, 0.05f);
  // A late call (a second cloth handed over) finds the tutorial over and opens nothing more.
  tutorial->NextTutorial();
  EXPECT_EQ(stages->stageIndex, 1);
  EXPECT_FALSE(AreaOpen(1));
}

// The camera move lasts four seconds of real time: at sixteen times the game speed it is no
// shorter, and the avatar is held for all of it.
class LevelOneCameraMove : public LevelOneStages, public ::testing::WithParamInterface<float> {
 protected:
  void TearDown() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_P(LevelOneCameraMove, HoldsTheAvatarForFourSecondsOfRealTime) {
  Open(1, true);
  engine::Time::SetTimeScale(GetParam());
  engine::FrameLoop loop(scene.world);
  auto holdStick = [&](int frames) {
    for (int i = 0; i < frames; ++i)
      loop.RunFrame(testsupport::kFrame, [](engine::InputState& input) {
        input.SetGamepadConnected(true);
        input.SetGamepadLeftStick({1.0f, 0.0f});
      });
  };
  Player* avatar = Player::Instance();
  stages->NextStage();
  engine::VirtualCamera* camera = AreaCamera(1);
  const glm::vec3 at = avatar->transform().Position();
  holdStick(static_cast<int>(3.9f * 60.0f));
  EXPECT_FALSE(AvatarCanMove());
  EXPECT_EQ(camera->priority, OpenArea::kShowPriority);
  EXPECT_LT(glm::distance(avatar->transform().Position(), at), 0.05f);
  holdStick(static_cast<int>(0.2f * 60.0f));
  EXPECT_TRUE(AvatarCanMove());
  EXPECT_EQ(camera->priority, 0);
  holdStick(10);
  EXPECT_GT(avatar->transform().Position().x, at.x + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, LevelOneCameraMove, ::testing::Values(1.0f, 16.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "Speed" + std::to_string(static_cast<int>(info.param));
                         });

// The navigation mesh is baked again when a stage opens: where a blocker stood is floor to
// walk on, reachable from the start.
TEST_F(LevelOneStages, APathReachesWhereARemovedBlockerStood) {
  Open(0, true);
  engine::GameObject* blocker = stages->areaClose[0].Get();
  ASSERT_NE(blocker, nullptr);
  const glm::vec3 spot = blocker->transform().GetChild(0)->Position();
  const glm::vec3 start = Player::Instance()->transform().Position();
  auto& navigation = scene.world.GetSystem<engine::NavigationSystem>();
  ASSERT_TRUE(navigation.HasNavMesh());
  EXPECT_FALSE(navigation.Mesh()->SamplePosition({spot.x, 0.0f, spot.z}, 0.05f));
  EXPECT_FALSE(navigation.Mesh()->IsReachable(start, {spot.x, 0.0f, spot.z}));

  stages->NextStage();
  scene.Run(1);
  EXPECT_TRUE(navigation.Mesh()->SamplePosition({spot.x, 0.0f, spot.z}, 0.05f));
  EXPECT_TRUE(navigation.Mesh()->IsReachable(start, {spot.x, 0.0f, spot.z}));
}

TEST_F(LevelOneStages, EachStepPointsAtItsTargetAndShowsTheWayWhenFar) {
  Open();
  ASSERT_EQ(ActiveStep(), 0);
  auto* step = tutorial->tutorialList[0]->GetComponent<TutorialStep>();
  ASSERT_NE(step, nullptr);
  ASSERT_NE(step->target.Get(), nullptr);
  EXPECT_EQ(step->target->gameObject().Name(), "MachinePad1");
  EXPECT_EQ(step->hint, "Buy the sewing machine");
  const glm::vec3 target = step->target->Position();
  const glm::vec3 arrow = step->arrow->Position();
  EXPECT_NEAR(arrow.x, target.x, 1e-3f);
  EXPECT_NEAR(arrow.z, target.z, 1e-3f);
  EXPECT_GE(arrow.y, target.y + TutorialStep::kArrowHeight - 1e-3f);
  // The avatar starts far from the pad: the pointer at its feet shows the way.
  EXPECT_TRUE(step->pointer->gameObject().ActiveSelf());
  Player::Instance()->transform().SetPosition({target.x + 1.0f, 0.0f, target.z});
  scene.Run(2);
  EXPECT_FALSE(step->pointer->gameObject().ActiveSelf());
  // The later steps point where the tutorial leads: the machine and its box.
  const auto* plug = tutorial->tutorialList[2]->GetComponent<TutorialStep>();
  const auto* box = tutorial->tutorialList[3]->GetComponent<TutorialStep>();
  EXPECT_EQ(plug->target->gameObject().Name(), "SewingMachine1");
  EXPECT_EQ(box->target->gameObject().Name(), "ClothBox");
}

// A level without a tutorial, opened before the tutorial was passed (a changed level order can
// do this): it waits on no tutorial. The tutorial counts as passed, the player's money stays,
// and the first machine pad paid there opens the next stage, as after the tutorial.
TEST(LevelWithoutTutorial, WaitsOnNoTutorialAndItsMachinePadOpensTheNextStage) {
  testsupport::BootedGame scene{testsupport::ShippedGameSetup()};
  scene.Run(10);
  scene.saves->state.isTutorialPassed = false;
  scene.saves->SaveMoney(500);
  std::vector<std::string> errors;
  auto read =
      ReadLevelFile(std::string(THREADLINE_SOURCE_DIR) + "/content/levels/level-2.json", errors);
  ASSERT_TRUE(read) << errors[0];
  ASSERT_TRUE(read->tutorial.empty());
  {
    engine::LifecycleBatch batch;
    ASSERT_NE(LevelLoader::Build(*read), nullptr);
  }
  scene.Run(60);
  EXPECT_TRUE(scene.saves->state.isTutorialPassed);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 500);
  StageManager* stages = StageManager::Instance();
  ASSERT_NE(stages, nullptr);
  ASSERT_EQ(stages->stageIndex, 0);

  UnlockPlace* pad = nullptr;
  for (auto* p : engine::FindObjectsOfType<UnlockPlace>())
    if (p->unlockType == Enums::UnlockType::SewingMachine &&
        p->objectName == Enums::ObjectName::SewingMachine2)
      pad = p;
  ASSERT_NE(pad, nullptr);
  pad->ChangeValue(pad->GetCost());  // what the wallet pays in, all at once
  scene.Run(2);
  EXPECT_EQ(stages->stageIndex, 1);
  EXPECT_TRUE(stages->areaOpen[0]->gameObject().ActiveSelf());
  EXPECT_EQ(scene.saves->state.inLevelSaves.stageCounter, 1);
}
