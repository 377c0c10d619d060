/*
 * Tests the debug options: a container of named buttons and one check box that is registered with
 * the debug panel and changes the running game. Most tests build a DebugGame, which boots the game
 * and starts the options, then press a button by its name and look at the time scale, the save,
 * the advertising or the banner. The panel owns the container, so DebugOptions::Current() is null
 * before the start and again once the world is gone. Tests that need a level, or waits to pass,
 * run frames first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/SlowmoToggler.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMoneyController.h"
#include "game/services/GameAdvertisementManager.h"
#include "support/BootedGame.h"
#include "support/StoredSave.h"

namespace {

using game::DebugOptions;
using testsupport::BootedGame;
using testsupport::StoredSave;

// The booted game with its debug options started, as a --debug run has them.
struct DebugGame {
  // The scene member is fully built before this body runs, which OnStartup needs, as it registers
  // with the panel of the current services.
  DebugGame() {
    DebugOptions::OnStartup();
    options = DebugOptions::Current();
  }
  BootedGame scene;
  // Not owned here: the panel holds the container and frees it when the scene goes.
  DebugOptions* options = nullptr;

  // Runs the option the panel lists under `name`, as its button does.
  void Press(const std::string& name) {
    // The return ends the search at the first match. A name that is not listed fails the test
    // instead of passing without doing anything.
    for (const engine::DebugOption& option : options->Options())
      if (option.name == name) return option.invoke();
    ADD_FAILURE() << "no option " << name;
  }
};

TEST(DebugOptions, StartupRegistersOneContainerWithThePanelAndAsksItToShow) {
  DebugOptions* first = nullptr;
  {
    // The inner scope ends the booted game before the last check, which shows that Current() does
    // not keep pointing at a container that has been freed.
    BootedGame scene;
    engine::DebugPanel& panel = engine::Services::Current().Debug();
    EXPECT_EQ(DebugOptions::Current(), nullptr);
    EXPECT_FALSE(panel.requested);
    DebugOptions::OnStartup();
    first = DebugOptions::Current();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(panel.Containers().size(), 1u);
    EXPECT_EQ(panel.Containers()[0].get(), first);
    EXPECT_TRUE(panel.requested);

    DebugOptions::OnStartup();  // once per run: no second set of buttons
    EXPECT_EQ(panel.Containers().size(), 1u);
    EXPECT_EQ(DebugOptions::Current(), first);
  }
  // The panel went with its world, and the container with it.
  EXPECT_EQ(DebugOptions::Current(), nullptr);
}

TEST(DebugOptions, TheBootStartsThemWhenSwitchedOnRemotelyOrInADebugRun) {
  struct Case {
    bool balanceFlag, debugRun, started;
  };
  // Either switch alone is enough to start the options, and both together still register one
  // container, not two.
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                       Case{true, true, true}}) {
    game::BootSceneSetup setup = testsupport::TestBootSetup(false, c.balanceFlag);
    setup.isDebugBuild = c.debugRun;
    BootedGame scene(std::move(setup));
    // Three frames are 0.05 s, and the five below bring it to about 0.133 s, so the two checks lie
    // on either side of the 0.1 s wait in the boot.
    scene.Run(3);
    EXPECT_EQ(DebugOptions::Current(), nullptr) << "not before 0.1 s of game time";
    scene.Run(5);
    const engine::DebugPanel& panel = engine::Services::Current().Debug();
    EXPECT_EQ(DebugOptions::Current() != nullptr, c.started)
        << "flag " << c.balanceFlag << ", debug run " << c.debugRun;
    EXPECT_EQ(panel.Containers().size(), c.started ? 1u : 0u);
    EXPECT_EQ(panel.requested, c.started);
  }
}

TEST(DebugOptions, ThePanelListsEveryOptionAndAsksBeforeWipingTheProgress) {
  DebugGame game;
  std::vector<std::string> names, confirmed;
  for (const engine::DebugOption& option : game.options->Options()) {
    names.push_back(option.name);
    if (option.needsConfirmation) confirmed.push_back(option.name);
  }
  // The comparison includes the order, so adding, renaming or moving an option means changing this
  // list as well.
  EXPECT_EQ(names, (std::vector<std::string>{"DisableAds", "EnableAds", "ToggleBannerPanel",
                                             "ClearStoredPreferences", "GameSpeed05", "GameSpeed1",
                                             "GameSpeed2", "GameSpeed4", "GameSpeed8",
                                             "GameSpeed16", "CompleteQuests", "AddMoney"}));
  EXPECT_EQ(confirmed, std::vector<std::string>{"ClearStoredPreferences"});
}

TEST(DebugOptions, AddMoneyAddsHalfAMillionEachTimeSavedAndShown) {
  DebugGame game;
  game.scene.Run(10);
  game::SaveManager& saves = *game.scene.saves;
  const int before = saves.state.currentCurrencyAmount;

  // Between levels, without an avatar: the saved amount takes it.
  game.Press("AddMoney");
  // Pressed twice without an avatar: 2 x 500,000 = 1,000,000, expected both in memory and in the
  // store. The third press, through the wallet, makes it 1,500,000.
  game.Press("AddMoney");
  EXPECT_EQ(saves.state.currentCurrencyAmount, before + 1000000);
  EXPECT_EQ(StoredSave(*game.scene.store).currentCurrencyAmount, before + 1000000);

  // With the avatar's wallet on the floor, through it.
  engine::GameObject::Create("Wallet")->AddComponent<game::PlayerMoneyController>();
  // Without this check a wallet that failed to register would go unnoticed, because the button
  // would fall back to the saved amount and reach the same total.
  ASSERT_NE(game::PlayerMoneyController::Instance(), nullptr);
  game.Press("AddMoney");
  EXPECT_EQ(StoredSave(*game.scene.store).currentCurrencyAmount, before + 1500000);

  // Near the top of the range the amount stops at the largest one, never wraps negative.
  saves.SaveMoney(std::numeric_limits<int>::max() - 10);
  // Only 10 below the largest int, so adding 500,000 as plain int arithmetic would overflow.
  game.Press("AddMoney");
  EXPECT_EQ(StoredSave(*game.scene.store).currentCurrencyAmount, std::numeric_limits<int>::max());
}

TEST(DebugOptions, ClearStoredPreferencesWipesTheStoreAndALaterSaveWritesAgain) {
  DebugGame game;
  game.scene.Run(10);
  // A key that does not belong to the save. It shows that the whole store is wiped, and it must
  // still be missing after the next save, which writes back the game's own data alone.
  ASSERT_TRUE(game.scene.store->Set("other_key", "x").Ok());
  game.scene.saves->SaveMoney(1234);
  ASSERT_FALSE(game.scene.store->Contents().empty());
  // Taken after the save above, so a higher count later comes from the wipe itself.
  const std::size_t flushes = game.scene.store->FlushCount();

  engine::LogCapture log;
  game.Press("ClearStoredPreferences");
  EXPECT_TRUE(game.scene.store->Contents().empty());
  EXPECT_GT(game.scene.store->FlushCount(), flushes) << "the wipe is made durable";
  EXPECT_TRUE(log.ContainsFragment("Clearing the stored preferences"));

  // The running game keeps its progress in memory; its next save writes it again.
  EXPECT_EQ(game.scene.saves->state.currentCurrencyAmount, 1234);
  game.scene.saves->SaveMoney(1235);
  EXPECT_EQ(StoredSave(*game.scene.store).currentCurrencyAmount, 1235);
  EXPECT_FALSE(game.scene.store->Contents().contains("other_key"));
}

TEST(DebugOptions, EachGameSpeedSetsItsTimeScale) {
  DebugGame game;
  struct Case {
    const char* option;
    float scale;
  };
  // GameSpeed1 comes last on purpose: the scale starts at 1, so in first place it would pass even
  // if the button did nothing.
  for (const Case c :
       {Case{"GameSpeed2", 2.0f}, Case{"GameSpeed05", 0.5f}, Case{"GameSpeed4", 4.0f},
        Case{"GameSpeed8", 8.0f}, Case{"GameSpeed16", 16.0f}, Case{"GameSpeed1", 1.0f}}) {
    game.Press(c.option);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale) << c.option;
  }
}

// Counts the frames until a game-time wait and a real-time wait are over.
class TwoClocks : public engine::Component {
 public:
  // Starts both waits in the same frame as two separate routines, so neither delays the other. A
  // result of -1 means that the wait has not ended.
  void Begin(float gameSeconds, float realSeconds) {
    StartRoutine(Wait(gameSeconds, false));
    StartRoutine(Wait(realSeconds, true));
  }
  int gameDoneFrame = -1;
  int realDoneFrame = -1;

 private:
  engine::Routine Wait(float seconds, bool real) {
    // The start is noted inside the routine, so the result is the number of frames the wait took,
    // whatever the frame count was before.
    const std::int64_t start = engine::Time::FrameCount();
    if (real)
      co_await engine::WaitForSecondsRealtime(seconds);
    else
      co_await engine::WaitForSeconds(seconds);
    (real ? realDoneFrame : gameDoneFrame) = static_cast<int>(engine::Time::FrameCount() - start);
  }
};

TEST(DebugOptions, GameSpeed16RunsGameTimersSixteenTimesFasterAndRealTimeDelaysAsTheyWere) {
  DebugGame game;
  game.scene.Run(10);
  game.Press("GameSpeed16");
  auto* clocks = engine::GameObject::Create("Clocks")->AddComponent<TwoClocks>();
  // 1.6 s of game time is 0.1 s of real time at 16x (6 frames); 0.5 s of real time stays
  // 30 frames.
  clocks->Begin(1.6f, 0.5f);
  // 40 frames outlast the longer wait of 30. The tolerance of one frame leaves room for the frame
  // in which a routine is started or resumed.
  game.scene.Run(40);
  EXPECT_NEAR(clocks->gameDoneFrame, 6, 1);
  EXPECT_NEAR(clocks->realDoneFrame, 30, 1);
}

TEST(DebugOptions, TheAdvertisingOptionsSwitchAdvertisingOffAndOnAgain) {
  DebugGame game;
  game::GameAdvertisementManager* ads = game::GameAdvertisementManager::Instance();
  ASSERT_NE(ads, nullptr);
  game.Press("DisableAds");
  EXPECT_FALSE(ads->CanShowAdvertisement());
  // Pressing it again must leave advertising off, since this option sets a state and does not
  // toggle it.
  game.Press("DisableAds");
  EXPECT_FALSE(ads->CanShowAdvertisement());
  game.Press("EnableAds");
  EXPECT_TRUE(ads->CanShowAdvertisement());
}

TEST(DebugOptions, ToggleBannerPanelHidesAndShowsTheStrip) {
  DebugGame game;
  struct Case {
    const char* what;
    bool parentActive, bannerActive, bannerActiveAfter;
  };
  // The toggle goes by the banner's own switch, not by whether it can be seen. In the third case
  // the banner is on under a parent that is off, so it is invisible, and the press still turns it
  // off.
  for (const Case c : {Case{"showing", true, true, false}, Case{"switched off", true, false, true},
                       Case{"on under a parent that is off", false, true, false},
                       Case{"off under a parent that is off", false, false, true}}) {
    engine::GameObject* parent = engine::GameObject::Create("Strip parent");
    engine::GameObject* banner = engine::GameObject::Create("Banner", &parent->transform());
    banner->SetActive(c.bannerActive);
    parent->SetActive(c.parentActive);
    // The button finds the strip through this pointer, so each case has to point it at its own
    // banner.
    game.scene.ui->bannerPanel = banner;
    game.Press("ToggleBannerPanel");
    EXPECT_EQ(banner->ActiveSelf(), c.bannerActiveAfter) << c.what;
    // Removes the parent and the banner with it before the next case. The pointer in the UI is
    // then stale until it is set again, which is why it is cleared after the loop.
    engine::DestroyImmediate(parent);
  }
  game.scene.ui->bannerPanel = nullptr;
  engine::LogCapture log;
  game.Press("ToggleBannerPanel");  // no strip: said, nothing else
  EXPECT_TRUE(log.Contains("No banner panel to toggle"));
}

// Hiding the strip stops its advertisement too: no refreshes, no impressions behind it.
TEST(DebugOptions, ToggleBannerPanelStopsAndRestartsTheBannerAdvertisement) {
  auto network = std::make_shared<engine::ScriptedAdMediation>();
  game::BootSceneSetup setup = testsupport::TestBootSetup();
  // The scripted network has to be in the setup before the boot, so that the game sends its banner
  // commands to it. The test keeps its own pointer to read them back.
  setup.services.adMediation = network;
  BootedGame scene(setup);
  scene.Run(10);
  DebugOptions::OnStartup();
  engine::GameObject* banner = engine::GameObject::Create("Banner");
  scene.ui->bannerPanel = banner;
  // Drops what the boot sent, so the list below holds the commands of the two presses alone.
  network->commands.clear();
  auto press = [] {
    for (const engine::DebugOption& option : DebugOptions::Current()->Options())
      if (option.name == "ToggleBannerPanel") option.invoke();
  };
  press();
  EXPECT_FALSE(banner->ActiveSelf());
  // Hiding the strip destroys the advertisement, so showing it again needs a fresh load. The
  // second press therefore adds LoadBanner.
  EXPECT_EQ(network->commands, std::vector<std::string>{"DestroyBanner"});
  press();
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_EQ(network->commands, (std::vector<std::string>{"DestroyBanner", "LoadBanner"}));
}

TEST(DebugOptions, CompleteQuestsSaysThereAreNoBossMissions) {
  DebugGame game;
  game.scene.Run(10);
  // A copy, not a reference, so the amount before the press can still be compared afterwards.
  const game::SaveState before = game.scene.saves->state;
  engine::LogCapture log;
  game.Press("CompleteQuests");
  EXPECT_TRUE(log.Contains("CompleteQuests: no boss missions on this level"));
  EXPECT_EQ(game.scene.saves->state.currentCurrencyAmount, before.currentCurrencyAmount);
}

TEST(DebugOptions, PropertyChangedReachesBothNotificationsInOrderUntilUnsubscribed) {
  DebugGame game;
  std::vector<std::string> heard;
  const DebugOptions* sender = nullptr;
  // Both delegates share this token as their identity. They do not get in each other's way,
  // because each is added to a list of its own with its own signature.
  int token = 0;
  using Own = engine::Delegate<DebugOptions&, const std::string&>;
  using Standard = engine::Delegate<const std::string&>;
  // This notification also passes the container that raised it, while the standard one passes the
  // property name alone.
  const Own own = Own::Callable(
      [&](DebugOptions& from, const std::string& name) {
        sender = &from;
        heard.push_back("own " + name);
      },
      &token);
  const Standard standard = Standard::Callable(
      [&](const std::string& name) { heard.push_back("standard " + name); }, &token);
  game.options->PropertyChanged.Add(own);
  game.options->StandardPropertyChanged.Add(standard);

  // One call raises both lists, the class's own first and the standard one second.
  game.options->OnPropertyChanged("GameSpeed");
  EXPECT_EQ(heard, (std::vector<std::string>{"own GameSpeed", "standard GameSpeed"}));
  EXPECT_EQ(sender, game.options);

  heard.clear();
  game.options->PropertyChanged.Remove(own);
  // With the first listener removed, the standard one is still told, so the two lists are
  // independent.
  game.options->OnPropertyChanged("Money");
  EXPECT_EQ(heard, std::vector<std::string>{"standard Money"});
  game.options->StandardPropertyChanged.Remove(standard);
  game.options->OnPropertyChanged("Money");
  // The record was not cleared before this last raise, so an unchanged single entry means that
  // nobody was called.
  EXPECT_EQ(heard, std::vector<std::string>{"standard Money"});
}

TEST(DebugOptions, SlowmoIsACheckBoxThatShowsAndSetsTheSwitch) {
  DebugGame game;
  ASSERT_NE(game::SlowmoToggler::Instance(), nullptr) << "the boot scene holds one";
  // The toggles come as a copied list of getter and setter pairs. The getter is asked anew each
  // time, so the box shows the state of the moment, not the one at the time of listing.
  const std::vector<engine::DebugToggle> toggles = game.options->Toggles();
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_EQ(toggles[0].name, "Slowmo");
  EXPECT_FALSE(toggles[0].get());
  toggles[0].set(true);
  EXPECT_TRUE(toggles[0].get());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  // The box counts as ticked only while the slow speed is in force, so setting the scale to 2 from
  // another button unticks it.
  game.Press("GameSpeed2");  // another speed: the box is no longer ticked
  EXPECT_FALSE(toggles[0].get());
  // The box is already unticked here, yet setting it to false still acts: the scale goes from 2
  // back to 1.
  toggles[0].set(false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
