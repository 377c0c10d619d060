/*
 * Runs the booted game frame by frame and checks how GameManager opens the first level and moves
 * on to the next. A level change pays the reward, resets the stage, covers the screen, raises the
 * level counter, saves, loads the level and then uncovers the screen. Part of this waits on game
 * time and part on real time, so the tests count frames of 1/60 s and look just before and just
 * after each step. Calls() hands over the calls recorded since it was last asked and empties the
 * record, which is why some tests call it and drop the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/persistence/SaveState.h"
#include "game/ui/LevelFlowUi.h"
#include "support/BootedGame.h"
#include "support/StoredSave.h"

using namespace game;
using testsupport::BootedGame;
using testsupport::WriteCount;

TEST(GameManager, BootSetsThePacingThenOpensTheLevelAfterATenthOfASecond) {
  BootedGame scene(false, true);
  engine::LogCapture log;
  scene.Run(1);
  EXPECT_EQ(scene.world.Settings().vSyncCount, 0);
  EXPECT_EQ(scene.world.Settings().targetFrameRate, 60);
  // Five frames in all make about 0.083 s, still short of the 0.1 s wait. The three frames run
  // below bring it to about 0.133 s, past it.
  scene.Run(4);
  EXPECT_EQ(scene.ui->TopPanel(), LevelFlowUi::PanelType::None);
  EXPECT_TRUE(scene.Calls().empty());
  EXPECT_TRUE(scene.saves->state.isFirstPlay);

  scene.Run(3);  // 0.1 s of game time after the first frame has passed
  EXPECT_EQ(scene.levels->CurrentLevelID(), 2);
  EXPECT_EQ(scene.ActiveLevel(), 2);
  EXPECT_EQ(scene.ui->TopPanel(), LevelFlowUi::PanelType::Game);
  // The level check cleared the first-play flag before the start report: none is sent.
  EXPECT_FALSE(scene.saves->state.isFirstPlay);
  EXPECT_TRUE(scene.Calls().empty());
  EXPECT_TRUE(log.Contains("Debug options panel requested"));
}

TEST(GameManager, WithTheStartLevelSettingEveryBootReportsALevelStart) {
  BootedGame scene(true);
  engine::LogCapture log;
  scene.Run(10);
  EXPECT_EQ(scene.ActiveLevel(), 3);
  // With this setting the first-play flag is left standing, so the start is reported. The report
  // carries the level counter, 0, and not the id of the level opened, 3.
  EXPECT_TRUE(scene.saves->state.isFirstPlay);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"LevelStarted 0"}));
  EXPECT_TRUE(log.Contains("Milestone level event for level 0"));
}

TEST(GameManager, LevelChangeRunsItsStepsInOrderOnTheirClocks) {
  BootedGame scene;
  scene.Run(10);
  // Empties the record of calls made during boot, so that the checks below see the level change
  // alone.
  scene.Calls();
  SaveState& state = scene.saves->state;
  state.currentCurrencyAmount = 10;
  state.inLevelSaves.stageCounter = 2;
  const std::uint64_t writes = WriteCount();

  // The reward and the stage reset happen inside this call, but in memory only: 10 + 100 = 110
  // while the write count stands still. The level counter waits until the screen is covered.
  GameManager::ChangeNextScene();
  EXPECT_EQ(state.currentCurrencyAmount, 110);  // MoneyRewardByLevel[0]
  EXPECT_EQ(state.levelCounter, 0);
  EXPECT_EQ(state.inLevelSaves.stageCounter, 0);
  EXPECT_EQ(scene.ui->TopPanel(), LevelFlowUi::PanelType::Transition);
  EXPECT_EQ(scene.Calls(),
            (std::vector<std::string>{"LevelCompleted 0", "Event stage_completed 0"}));
  EXPECT_EQ(WriteCount(), writes);

  scene.Run(59);  // the fade-in is not over yet: nothing written, same level
  EXPECT_EQ(WriteCount(), writes);
  EXPECT_EQ(scene.ActiveLevel(), 2);
  EXPECT_FALSE(scene.ui->BossMissionWidgetsHidden());
  scene.Run(1);  // 1 s of game time: the screen is covered
  EXPECT_TRUE(scene.ui->BossMissionWidgetsHidden());
  EXPECT_EQ(scene.ActiveLevel(), 3);
  EXPECT_EQ(state.levelCounter, 1);
  EXPECT_GT(WriteCount(), writes);
  // The stored save holds the reward and the raised counter together, so a restart from here finds
  // both or, before this write, neither.
  EXPECT_EQ(testsupport::StoredSave(*scene.store).currentCurrencyAmount, 110);
  EXPECT_EQ(testsupport::StoredSave(*scene.store).levelCounter, 1);
  EXPECT_TRUE(scene.Calls().empty());

  scene.Run(29);  // 1.5 s of real time since the fade-in began
  EXPECT_TRUE(scene.Calls().empty());
  // This is frame 60 + 29 + 1 = 90 since the change began, which is 1.5 s. The avatar is held
  // still until the fade-out ends, 60 frames later.
  scene.Run(1);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove false", "LevelStarted 1"}));
  scene.Run(60);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove true"}));
  EXPECT_TRUE(scene.ui->GamePanelActive());
  EXPECT_FALSE(scene.ui->TransitionPanelActive());
}

TEST(GameManager, AtHighSpeedTheFadeIsFasterButTheFadeOutWaitsRealTime) {
  BootedGame scene;
  scene.Run(10);
  scene.Calls();
  engine::Time::SetTimeScale(4.0f);
  GameManager::ChangeNextScene();
  scene.Calls();
  // At speed 4 a frame is worth 4/60 s of game time, so 15 frames cover the screen. The next step
  // still comes at frame 15 + 74 + 1 = 90, because its wait runs on real time.
  scene.Run(15);  // 1 s of game time
  EXPECT_EQ(scene.ActiveLevel(), 3);
  scene.Run(74);
  EXPECT_TRUE(scene.Calls().empty());
  scene.Run(1);  // 1.5 s of real time
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove false", "LevelStarted 1"}));
  scene.Run(15);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove true"}));
}

TEST(GameManager, PastTheLastRewardTheLevelStillChanges) {
  BootedGame scene;
  BalanceValues balance = scene.data->Values();
  // One entry pays for levelCounter 0 only. The second change looks up index 1, finds no entry,
  // logs it and goes on without paying.
  balance.moneyRewardByLevel = {100};
  scene.data->Configure(std::move(balance));
  scene.Run(10);
  GameManager::ChangeNextScene();
  scene.Run(100);
  ASSERT_EQ(scene.saves->state.currentCurrencyAmount, 100);

  engine::LogCapture log;
  GameManager::ChangeNextScene();
  scene.Run(100);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 100);
  EXPECT_EQ(scene.saves->state.levelCounter, 2);
  EXPECT_EQ(scene.ActiveLevel(), 4);
  EXPECT_TRUE(log.Contains(
      "No level reward for levelCounter 1 (MoneyRewardByLevel has 1 entries); nothing paid"));
}

TEST(GameManager, ASecondGameManagerRemovesItsObject) {
  BootedGame scene;
  GameManager* copy = engine::GameObject::Create("Copy")->AddComponent<GameManager>();
  engine::GameObject* copyObject = &copy->gameObject();
  // The copy marks its object for destruction as soon as it is added, before a frame has run, so
  // it cannot start a second boot.
  EXPECT_TRUE(copyObject->IsDestroyPending());
  scene.Run(10);
  EXPECT_EQ(GameManager::Instance(), scene.gameManager);
  EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(scene.levels->CurrentLevelID(), 2);
}
