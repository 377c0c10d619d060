#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugKeys.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveState.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelCompleteCard.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "support/BootedGame.h"
#include "support/StoredSave.h"

using namespace game;
using testsupport::BootedGame;
using testsupport::WriteCount;

// The boot scene with its HUD, whose game panel the panel manager serves.
BootSceneSetup WithHud(bool debugPanelOn = false) {
  BootSceneSetup setup = testsupport::TestBootSetup(false, debugPanelOn);
  setup.withHud = true;
  return setup;
}

TEST(GameManager, BootSetsThePacingThenOpensTheLevelAfterATenthOfASecond) {
  BootedGame scene(WithHud(true));
  engine::LogCapture log;
  scene.Run(1);
  EXPECT_EQ(scene.world.Settings().vSyncCount, 0);
  EXPECT_EQ(scene.world.Settings().targetFrameRate, 60);
  scene.Run(4);
  EXPECT_TRUE(scene.Calls().empty());
  EXPECT_TRUE(scene.saves->state.isFirstPlay);

  scene.Run(3);  // 0.1 s of game time after the first frame has passed
  EXPECT_EQ(scene.levels->CurrentLevelID(), 2);
  EXPECT_EQ(scene.ActiveLevel(), 2);
  EXPECT_EQ(scene.ui->GetTopPanelOrPopupType(), Panel::Type::Game);
  EXPECT_EQ(scene.ui->GetCurrentPanelType(), Panel::Type::Game);
  EXPECT_TRUE(scene.ui->gamePanel->gameObject().ActiveSelf());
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
  EXPECT_TRUE(scene.saves->state.isFirstPlay);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"LevelStarted 0"}));
  EXPECT_TRUE(log.Contains("Milestone level event for level 0"));
  EXPECT_TRUE(scene.attribution->Tokens().empty());  // level counter 0 is no milestone
}

TEST(GameManager, LevelChangeRunsItsStepsInOrderOnTheirClocks) {
  BootedGame scene(WithHud());
  GamePanel* gamePanel = scene.ui->gamePanel.Get();
  LevelTransitionPanel* transition = scene.ui->transitionPanel.Get();
  ASSERT_NE(gamePanel, nullptr);
  ASSERT_NE(transition, nullptr);
  engine::GameObject* mission =
      engine::GameObject::Create("Mission", &gamePanel->bossMissionArea->transform());
  scene.Run(10);
  scene.Calls();
  SaveState& state = scene.saves->state;
  state.currentCurrencyAmount = 10;
  state.inLevelSaves.stageCounter = 2;
  const std::uint64_t writes = WriteCount();

  GameManager::ChangeNextScene();
  EXPECT_EQ(state.currentCurrencyAmount, 110);  // MoneyRewardByLevel[0]
  EXPECT_EQ(state.levelCounter, 0);
  EXPECT_EQ(state.inLevelSaves.stageCounter, 0);
  EXPECT_EQ(scene.ui->GetTopPanelOrPopupType(), Panel::Type::Transition);
  EXPECT_FALSE(gamePanel->gameObject().ActiveSelf());
  EXPECT_TRUE(transition->gameObject().ActiveSelf());
  EXPECT_EQ(scene.Calls(),
            (std::vector<std::string>{"LevelCompleted 0", "Event stage_completed 0"}));
  EXPECT_EQ(WriteCount(), writes);

  scene.Run(59);  // the fade-in is not over yet: nothing written, same level
  EXPECT_EQ(WriteCount(), writes);
  EXPECT_EQ(scene.ActiveLevel(), 2);
  EXPECT_TRUE(mission->ActiveSelf());
  scene.Run(1);  // 1 s of game time: the screen is covered
  EXPECT_EQ(transition->fadeImage->color.w, 1.0f);
  EXPECT_FALSE(mission->ActiveSelf());
  EXPECT_EQ(scene.ActiveLevel(), 3);
  EXPECT_EQ(state.levelCounter, 1);
  EXPECT_GT(WriteCount(), writes);
  EXPECT_EQ(testsupport::StoredSave(*scene.store).currentCurrencyAmount, 110);
  EXPECT_EQ(testsupport::StoredSave(*scene.store).levelCounter, 1);
  EXPECT_TRUE(scene.Calls().empty());

  scene.Run(29);  // 1.5 s of real time since the fade-in began
  EXPECT_TRUE(scene.Calls().empty());
  scene.Run(1);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove false", "LevelStarted 1"}));
  scene.Run(60);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove true"}));
  EXPECT_TRUE(gamePanel->gameObject().ActiveSelf());
  EXPECT_FALSE(transition->gameObject().ActiveSelf());
  EXPECT_EQ(scene.ui->GetTopPanelOrPopupType(), Panel::Type::Game);
}

// The level change is one step of play from the gate until the next level is chosen. What the
// frame had changed before the gate is stored at the gate; a save asked for during the fade-in
// waits, and a stop meanwhile (a kill, a quit's flush) finds the record from before the gate:
// never the reward paid and the level's progress cleared while the level stays the same.
TEST(GameManager, TheLevelChangeIsStoredWholeOnceTheNextLevelIsChosen) {
  BootedGame scene(WithHud());
  scene.Run(10);
  SaveManager* saves = scene.saves;
  saves->state.inLevelSaves.stageCounter = 2;
  saves->SaveMoney(10);  // collected in the gate's frame

  GameManager::ChangeNextScene();
  EXPECT_FALSE(saves->HasPendingChanges());
  const SaveState atTheGate = testsupport::StoredSave(*scene.store);
  EXPECT_EQ(atTheGate.currentCurrencyAmount, 10);
  EXPECT_EQ(atTheGate.inLevelSaves.stageCounter, 2);
  EXPECT_EQ(atTheGate.levelCounter, 0);

  scene.Run(30);
  saves->SetHaptic(false);  // the settings, say, during the fade-in
  scene.Run(1);
  saves->Flush();
  EXPECT_EQ(testsupport::StoredSave(*scene.store), atTheGate);

  for (int frame = 0; frame < 60 && testsupport::StoredSave(*scene.store) == atTheGate; ++frame)
    scene.Run(1);
  const SaveState next = testsupport::StoredSave(*scene.store);
  EXPECT_EQ(scene.ActiveLevel(), 3);
  EXPECT_EQ(next.levelCounter, 1);
  EXPECT_EQ(next.lastLevelID, 3);
  EXPECT_EQ(next.currentCurrencyAmount, 110);
  EXPECT_EQ(next.inLevelSaves.stageCounter, 0);
  EXPECT_FALSE(next.isHapticOn);
  EXPECT_FALSE(saves->StoringHeld());
}

// The level change goes through the panel manager: an upgrade panel open at the gate is
// replaced by the transition, the fade is no panel that Escape closes, and the next level
// starts with the game panel on top and nothing stacked from the level left behind.
TEST(GameManager, AnUpgradePanelOpenAtTheGateIsReplacedAndNotReturnedTo) {
  BootedGame scene(WithHud());
  scene.Run(10);
  UIManager* ui = scene.ui;
  Panel* upgrade = ui->upgradeBuildingPanel.Get();
  ASSERT_NE(upgrade, nullptr);
  ui->ShowPanel(Panel::Type::UpgradeSewing);
  ASSERT_TRUE(upgrade->gameObject().ActiveSelf());

  GameManager::ChangeNextScene();
  EXPECT_FALSE(upgrade->gameObject().ActiveSelf());
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Transition);
  EXPECT_EQ(ui->GetFirstPreviousPanelType(), Panel::Type::UpgradeSewing);
  EXPECT_FALSE(ui->HasPanelToClose());
  ui->CloseTopPanel();  // Escape during the fade
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Transition);
  EXPECT_FALSE(upgrade->gameObject().ActiveSelf());

  for (int frame = 0; frame < 600 && GameManager::LevelChangeInProgress(); ++frame) scene.Run(1);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
  EXPECT_TRUE(ui->PreviousPanels().empty());
  EXPECT_TRUE(ui->gamePanel->gameObject().ActiveSelf());
  EXPECT_FALSE(ui->transitionPanel->gameObject().ActiveSelf());
  // A station of the new level opens and closes its panel (twice, as callers may).
  ui->ShowPanel(Panel::Type::UpgradeSewing);
  EXPECT_EQ(ui->ReturnToPreviousPanel(), Panel::Type::Game);
  EXPECT_EQ(ui->ReturnToPreviousPanel(), Panel::Type::None);
  EXPECT_FALSE(upgrade->gameObject().ActiveSelf());
  EXPECT_FALSE(ui->transitionPanel->gameObject().ActiveSelf());
  EXPECT_TRUE(ui->gamePanel->gameObject().ActiveSelf());
}

TEST(GameManager, AtHighSpeedTheFadeIsFasterButTheFadeOutWaitsRealTime) {
  BootedGame scene;
  scene.Run(10);
  scene.Calls();
  engine::Time::SetTimeScale(4.0f);
  GameManager::ChangeNextScene();
  scene.Calls();
  scene.Run(15);  // 1 s of game time
  EXPECT_EQ(scene.ActiveLevel(), 3);
  scene.Run(74);
  EXPECT_TRUE(scene.Calls().empty());
  scene.Run(1);  // 1.5 s of real time
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove false", "LevelStarted 1"}));
  scene.Run(15);
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove true"}));
}

TEST(GameManager, AtLowSpeedTheLevelStartIsReportedOnceTheNextLevelIsOpen) {
  BootedGame scene;
  scene.Run(10);
  scene.Calls();
  engine::Time::SetTimeScale(0.5f);  // the 1 s fade-in of game time takes 2 s of real time
  GameManager::ChangeNextScene();
  scene.Calls();
  scene.Run(90);  // 1.5 s of real time: the fade-out begins, the next level is not open yet
  EXPECT_EQ(scene.ActiveLevel(), 2);
  EXPECT_EQ(scene.Calls(), std::vector<std::string>{"CanMove false"});
  scene.Run(30);  // the fade-in is over: the level that started is reported
  EXPECT_EQ(scene.ActiveLevel(), 3);
  EXPECT_EQ(scene.Calls(), std::vector<std::string>{"LevelStarted 1"});
  EXPECT_EQ(scene.saves->state.levelCounter, 1);
}

TEST(GameManager, PastTheEndOfTheRewardListEveryCompletionPaysItsLastEntry) {
  BootedGame scene;  // rewards {100, 250}
  scene.Run(10);
  for (int expected : {100, 350, 600, 850}) {
    GameManager::ChangeNextScene();
    scene.Run(160);  // the whole change, fade-out included
    EXPECT_EQ(scene.saves->state.currentCurrencyAmount, expected);
  }
  EXPECT_EQ(scene.saves->state.levelCounter, 4);
}

TEST(GameManager, AnEmptyRewardListPaysNothingAndTheLevelStillChanges) {
  BootedGame scene;
  BalanceValues balance = scene.data->Values();
  balance.moneyRewardByLevel = {};
  scene.data->Configure(std::move(balance));
  scene.Run(10);
  engine::LogCapture log;
  GameManager::ChangeNextScene();
  scene.Run(160);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 0);
  EXPECT_EQ(scene.saves->state.levelCounter, 1);
  EXPECT_EQ(scene.ActiveLevel(), 3);
  EXPECT_TRUE(log.Contains("MoneyRewardByLevel is empty: no reward for levelCounter 0"));
}

// Stored and remote values may hold any 32-bit number; under UBSan a wrap is a failure.
TEST(GameManager, RewardsAndTheLevelCounterStayInRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    int money, reward, counter;
    int expectedMoney, expectedCounter;
  } cases[] = {
      {kMax, kMax, 0, kMax, 1},
      {kMax - 5, 100, 0, kMax, 1},
      {-100, kMax, 0, kMax - 100, 1},
      {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::min(), 1},
      {10, 100, kMax, 260, kMax},  // past the end of the list: its last entry
      {10, 100, std::numeric_limits<int>::min(), 110, std::numeric_limits<int>::min() + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.money << " + " << c.reward << ", counter " << c.counter);
    BootedGame scene;
    BalanceValues balance = scene.data->Values();
    balance.moneyRewardByLevel = {c.reward, 250};
    scene.data->Configure(std::move(balance));
    scene.Run(10);
    scene.saves->state.currentCurrencyAmount = c.money;
    scene.saves->state.levelCounter = c.counter;
    GameManager::ChangeNextScene();
    scene.Run(160);
    EXPECT_EQ(scene.saves->state.currentCurrencyAmount, c.expectedMoney);
    EXPECT_EQ(scene.saves->state.levelCounter, c.expectedCounter);
    EXPECT_EQ(testsupport::StoredSave(*scene.store).levelCounter, c.expectedCounter);
  }
}

TEST(GameManager, OneLevelChangeAtATime) {
  BootedGame scene;
  scene.Run(10);
  engine::LogCapture log;
  GameManager::ChangeNextScene();
  EXPECT_TRUE(GameManager::LevelChangeInProgress());
  scene.Run(20);
  GameManager::ChangeNextScene();  // during the fade-in
  scene.Run(50);
  EXPECT_EQ(scene.ActiveLevel(), 3);
  GameManager::ChangeNextScene();  // the next level is open, the fade-out still to come
  // 1.5 s of real time, then the fade-out: its tween plays from the frame it starts in, so
  // 1 s of it is over in 59 more frames.
  scene.Run(78);
  EXPECT_TRUE(GameManager::LevelChangeInProgress());
  GameManager::ChangeNextScene();  // during the fade-out
  EXPECT_EQ(log.Count("A level change is already running; this request is ignored"), 3u);
  scene.Run(1);
  EXPECT_FALSE(GameManager::LevelChangeInProgress());
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 100);  // paid once
  EXPECT_EQ(scene.saves->state.levelCounter, 1);
  EXPECT_EQ(scene.ActiveLevel(), 3);  // no level skipped

  // Once it is over, the next change runs.
  GameManager::ChangeNextScene();
  scene.Run(160);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 350);
  EXPECT_EQ(scene.ActiveLevel(), 4);
}

// The debug keys of a --debug run, pressed as a player would: one frame down, one up.
TEST(GameManager, DebugKeysChangeOneLevelAtATimeAndKeepMoneyInRange) {
  BootedGame scene;
  engine::GameObject* avatar = engine::GameObject::Create("Avatar");
  avatar->AddComponent<PlayerJoystickMovement>();
  avatar->AddComponent<DebugKeys>();
  scene.world.Settings().isDebugBuild = true;
  auto press = [&](engine::Key key) {
    scene.loop.RunFrame(testsupport::kFrame, [&](engine::InputState& in) { in.KeyDown(key); });
    scene.loop.RunFrame(testsupport::kFrame, [&](engine::InputState& in) { in.KeyUp(key); });
  };
  scene.Run(10);
  press(engine::Key::A);
  press(engine::Key::A);  // during the fade-in
  scene.Run(160);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 100);
  EXPECT_EQ(scene.saves->state.levelCounter, 1);
  EXPECT_EQ(scene.ActiveLevel(), 3);

  scene.saves->state.currentCurrencyAmount = std::numeric_limits<int>::max() - 100;
  press(engine::Key::S);  // +500
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, std::numeric_limits<int>::max());
  scene.world.Settings().isDebugBuild = false;
}

TEST(GameManager, ASecondGameManagerRemovesItsObject) {
  BootedGame scene;
  GameManager* copy = engine::GameObject::Create("Copy")->AddComponent<GameManager>();
  engine::GameObject* copyObject = &copy->gameObject();
  EXPECT_TRUE(copyObject->IsDestroyPending());
  scene.Run(10);
  EXPECT_EQ(GameManager::Instance(), scene.gameManager);
  EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(scene.levels->CurrentLevelID(), 2);
}

// The level's end has its moment: as the fade begins a card names the level just completed
// and counts its reward up to the full figure while the screen is dark; it goes with the
// black when the next level shows.
TEST(GameManager, TheLevelCompleteCardCountsTheRewardUpOverTheFade) {
  BootedGame scene(WithHud());  // rewards {100, 250}
  scene.Run(10);
  LevelTransitionPanel* transition = UIManager::Instance()->transitionPanel.Get();
  ASSERT_NE(transition, nullptr);
  LevelCompleteCard* card = transition->completeCard.Get();
  ASSERT_NE(card, nullptr);
  GameManager::ChangeNextScene();
  scene.Run(1);
  EXPECT_TRUE(card->card->ActiveInHierarchy());
  EXPECT_EQ(card->titleText->text, "LEVEL 1 COMPLETE");
  const int early = std::stoi(card->rewardText->text.substr(1));
  EXPECT_LT(early, 100);
  scene.Run(70);  // past the count, the screen black
  EXPECT_EQ(card->rewardText->text, "+100");
  EXPECT_TRUE(card->card->ActiveInHierarchy());
  scene.Run(160);
  EXPECT_FALSE(card->card->ActiveInHierarchy());
}

TEST(GameManager, TheCardsCountRisesToTheWholeReward) {
  struct Case {
    int reward;
    float seconds;
    int shown;
  };
  for (const Case c : {Case{100, 0.0f, 0}, Case{100, 0.5f, 75}, Case{100, 1.0f, 100},
                       Case{100, 5.0f, 100}, Case{0, 0.5f, 0}, Case{7, 0.99f, 6}}) {
    SCOPED_TRACE(::testing::Message() << c.reward << " at " << c.seconds);
    EXPECT_EQ(LevelCompleteCard::CountedAt(c.reward, c.seconds), c.shown);
  }
}
