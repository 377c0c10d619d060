// Level 1 as shipped, played headless through the joystick and the pointer: the avatar walks
// onto an upgrade station, waits for the gauge, and buys in the panel that opens by pressing
// the buttons where they are on the screen (the event system's hit test, as a player's
// finger would).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"
#include "game/core/EnumNames.h"
#include "game/debug/DebugOpenPads.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerUpgrades.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/Model.h"
#include "game/ui/PanelMoneyText.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"
#include "game/ui/WarningText.h"
#include "game/unlocks/UpgradableObjectUpgradeBox.h"
#include "support/BootedGame.h"

using namespace game;
using ObjectName = Enums::ObjectName;

namespace {

constexpr glm::vec2 kScreen{1920.0f, 1080.0f};

class UpgradeStationScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Run(10);
    std::vector<std::string> errors;
    auto read =
        ReadLevelFile(std::string(THREADLINE_SOURCE_DIR) + "/content/levels/level-1.json", errors);
    ASSERT_TRUE(read) << errors[0];
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(*read), nullptr);
    }
    Hold({0, 0}, 2);
    DebugOpenPads::OpenAll();  // the machine and the stats room stand open
    Hold({0, 0}, 2);
    ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
  }

  static BootSceneSetup Setup(std::shared_ptr<engine::ScriptedAdMediation> ads) {
    BootSceneSetup setup = testsupport::ShippedGameWithUpgradesSetup();
    setup.services.adMediation = std::move(ads);
    return setup;
  }

  void Frame(const std::function<void(engine::InputState&)>& fill = {}) {
    loop.RunFrame(testsupport::kFrame, [&](engine::InputState& input) {
      input.SetScreenSize(kScreen);
      input.SetGamepadConnected(true);
      input.SetGamepadLeftStick(_stick);
      if (fill) fill(input);
    });
  }
  void Hold(glm::vec2 stick, int frames) {
    _stick = stick;
    for (int i = 0; i < frames; ++i) Frame();
    _stick = {0, 0};
  }
  void Wait(float seconds) { Hold({0, 0}, static_cast<int>(seconds * 60.0f + 0.5f)); }

  // A finger down and up at the middle of `button` as the screen lays it out.
  void Tap(const engine::Button& button) {
    const engine::UiTree::Entry* entry =
        engine::EventSystem::Current().EntryOf(button.gameObject());
    ASSERT_NE(entry, nullptr) << button.gameObject().Name() << " is not on the screen";
    Tap(entry->screenRect.Center());
  }
  void Tap(glm::vec2 at) {
    Frame([&](engine::InputState& input) { input.PointerDown(1, at); });
    Frame([&](engine::InputState& input) { input.PointerUp(1, at); });
  }

  UpgradableObjectUpgradeBox* Station(Panel::Type type, const char* near = nullptr) {
    for (auto* box : engine::FindObjectsOfType<UpgradableObjectUpgradeBox>())
      if (box->panelType == static_cast<int>(type) &&
          (!near || box->transform().Parent()->gameObject().Name() == near))
        return box;
    return nullptr;
  }
  // Walks up onto the station from two metres below it, then stands still.
  void WalkOnto(const UpgradableObjectUpgradeBox& station) {
    const glm::vec3 at = station.transform().Position();
    Player::Instance()->transform().SetPosition({at.x, 0.0f, at.z - 2.0f});
    Hold({0, 0}, 1);
    Hold({0, 1}, 20);  // 5 m/s: two metres in 24 frames, so the avatar stops on the pad
  }
  void WalkOff() { Hold({0, -1}, 40); }

  UpgradesContainerUpgradeHolder* Entry(UpgradeType type) const {
    PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade();
    if (!panel) return nullptr;
    for (auto* holder : panel->GetUpgradesContainer()->Holders())
      if (holder->CurrentUpgrade() && holder->CurrentUpgrade()->upgradeType == type) return holder;
    return nullptr;
  }
  engine::Button& BuyButton(UpgradeType type) const {
    return *Entry(type)->upgradeButton->Button();
  }
  int Level(UpgradeType type, ObjectName name) const {
    return scene.saves->GetUpgradeLevelByUpgradeType(type, name);
  }
  SewingMachine* Machine1() const {
    for (auto* m : engine::FindObjectsOfType<SewingMachine>())
      if (m->objectName == ObjectName::SewingMachine1) return m;
    return nullptr;
  }
  // The machine's station is open with `money` at hand.
  void OpenMachinePanel(int money) {
    scene.saves->SaveMoney(money);
    UpgradableObjectUpgradeBox* station = Station(Panel::Type::UpgradeSewing);
    ASSERT_NE(station, nullptr);
    WalkOnto(*station);
    Wait(1.2f);
    ASSERT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::UpgradeSewing);
    Frame();  // laid out with the panel
  }

  std::shared_ptr<engine::ScriptedAdMediation> ads =
      std::make_shared<engine::ScriptedAdMediation>();
  testsupport::BootedGame scene{Setup(ads)};
  engine::FrameLoop loop{scene.world};
  UIManager* ui = nullptr;
  glm::vec2 _stick{0, 0};
};

}  // namespace

// The gauge fills while the avatar stands on the pad (1 per second): at half a second the
// panel is still shut, at a second it opens, listing the machine's upgrades for that machine.
TEST_F(UpgradeStationScenario, StandingOnTheStationFillsTheGaugeThenOpensTheMachinesPanel) {
  UpgradableObjectUpgradeBox* station = Station(Panel::Type::UpgradeSewing);
  ASSERT_NE(station, nullptr);
  WalkOnto(*station);
  EXPECT_GT(station->Fill(), 0.0f);
  EXPECT_LT(station->Fill(), 0.5f);
  Wait(0.5f);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
  Wait(0.5f);
  ASSERT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::UpgradeSewing);
  EXPECT_FLOAT_EQ(station->Fill(), 1.0f);
  PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade();
  EXPECT_EQ(panel->GetUpgradesContainer()->CurrentObject(), Machine1());
  ASSERT_NE(Entry(UpgradeType::SewingMachineSpeed), nullptr);
  EXPECT_EQ(Entry(UpgradeType::SewingMachineSpeed)->upgradeNameText->text, "MACHINE SPEED");
  // A station list is a full panel: the avatar may walk away, and that closes it.
  WalkOff();
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(station->Fill(), 0.0f);
  // Back on it, the gauge starts again from empty.
  WalkOnto(*station);
  EXPECT_LT(station->Fill(), 0.6f);
}

// Buying the machine's speed by pressing its button: the price leaves the wallet, the level is
// saved, the machine runs faster at once, the player feels it and the purchase is reported.
TEST_F(UpgradeStationScenario, PressingBuyTakesTheMoneyRaisesTheLevelAndSpeedsTheMachineUp) {
  OpenMachinePanel(1000);
  SewingMachine* machine = Machine1();
  const float speedBefore = machine->speed;
  const std::uint64_t writesBefore = testsupport::WriteCount();
  const std::size_t hapticsBefore = scene.haptics->Played().size();
  engine::LogCapture log;
  Tap(BuyButton(UpgradeType::SewingMachineSpeed));

  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 1000 - 80);
  EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 1);
  EXPECT_FLOAT_EQ(speedBefore, 8.0f);
  EXPECT_FLOAT_EQ(machine->speed, 9.0f);
  EXPECT_GT(testsupport::WriteCount(), writesBefore);  // the record is written
  EXPECT_GT(scene.haptics->Played().size(), hapticsBefore);
  EXPECT_TRUE(log.ContainsFragment(
      "upgrade_applied_normal level 0 {upgrade_type: \"SewingMachineSpeed\", name: "
      "\"SewingMachine1\", area: "));
  // The entry shows what the next level does (speed 9 -> 10: a garment in 43 / speed s) and
  // its price.
  auto* entry = Entry(UpgradeType::SewingMachineSpeed);
  EXPECT_EQ(entry->upgradeCurrentLevelText->text, "Sewing 4.8 s \u2192 4.3 s");
  EXPECT_EQ(entry->upgradeButton->upgradeCostText->text, "200");
  // The card shows what is left, as the HUD's counter it covers would.
  Wait(0.1f);
  auto* money =
      ui->GetCurrentPanelAsPanelUpgrade()->gameObject().GetComponentInChildren<PanelMoneyText>();
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->amountText->text, "920");
  // The saved record holds the level when read back from the store.
  SaveManager::Instance()->Load();
  EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 1);
}

// Two presses in quick succession buy once; a later press buys the next level.
TEST_F(UpgradeStationScenario, ADoubleClickBuysOnce) {
  OpenMachinePanel(1000);
  engine::Button& buy = BuyButton(UpgradeType::SewingMachineSpeed);
  Tap(buy);
  Tap(buy);
  EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 1);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 920);
  Wait(0.5f);
  Tap(buy);
  EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 2);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 720);
}

// Too little money (the price must be strictly below the money): the button is greyed, a press
// changes nothing and the panel says why.
TEST_F(UpgradeStationScenario, TooLittleMoneyBuysNothingAndSaysSo) {
  OpenMachinePanel(80);
  engine::Button& buy = BuyButton(UpgradeType::SewingMachineSpeed);
  EXPECT_FALSE(buy.interactable);
  EXPECT_EQ(Entry(UpgradeType::SewingMachineSpeed)->upgradeButton->upgradeCostText->text, "80");
  Tap(buy);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 80);
  EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 0);
  PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade();
  EXPECT_EQ(panel->warningText->warningText->text, PanelUpgrade::kNotEnoughMoney);
}

// At the top level the entry says so and offers nothing to press.
TEST_F(UpgradeStationScenario, AtTheTopLevelTheEntrySaysMaxLevelAndHidesItsButtons) {
  const auto upgrade =
      GameUpgradesManager::Instance()->GetUpgradeByUpgradeType(UpgradeType::SewingMachineSpeed);
  scene.saves->IncreaseUpgradeLevelByUpgradeType(
      UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1, upgrade->GetMaxLevel());
  OpenMachinePanel(100000);
  auto* entry = Entry(UpgradeType::SewingMachineSpeed);
  EXPECT_TRUE(entry->maxLevelPanel->ActiveSelf());
  EXPECT_EQ(entry->maxLevelText->text, UpgradesContainerUpgradeHolder::kMaxLevel);
  EXPECT_FALSE(entry->upgradeButton->gameObject().ActiveSelf());
  EXPECT_FALSE(entry->upgradeButtonRewarded->gameObject().ActiveSelf());
  EXPECT_EQ(engine::EventSystem::Current().EntryOf(entry->upgradeButton->gameObject()), nullptr);
  // The other entry is still for sale.
  EXPECT_TRUE(
      Entry(UpgradeType::SewingMachineRopeCapacity)->upgradeButton->gameObject().ActiveSelf());
}

// The stats room's capacity: after the purchase the avatar's stack holds one more cloth.
TEST_F(UpgradeStationScenario, TheStatsRoomsCapacityMakesTheStackCarryMore) {
  scene.saves->SaveMoney(1000);
  UpgradableObjectUpgradeBox* station = Station(Panel::Type::PlayerUpgrade);
  ASSERT_NE(station, nullptr);
  WalkOnto(*station);
  Wait(1.2f);
  ASSERT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::PlayerUpgrade);
  Frame();
  auto* stats = engine::FindObjectOfType<PlayerUpgrades>();
  const int before = stats->Capacity();
  Tap(BuyButton(UpgradeType::PlayerCapacity));
  EXPECT_EQ(stats->Capacity(), before + 1);
  EXPECT_EQ(Level(UpgradeType::PlayerCapacity, ObjectName::Player), 1);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 900);
}

// The video button: a watched video raises the level for free and is reported twice.
TEST_F(UpgradeStationScenario, AWatchedVideoBuysTheLevelForFree) {
  OpenMachinePanel(10);
  auto* entry = Entry(UpgradeType::SewingMachineSpeed);
  ASSERT_TRUE(entry->upgradeButtonRewarded->gameObject().ActiveSelf());
  engine::LogCapture log;
  Tap(*entry->upgradeButtonRewarded->Button());
  EXPECT_EQ(ads->showRewardedCalls, 1);
  EXPECT_FALSE(Player::Instance()->PlayerJoystickMovement()->canMove());  // while it plays
  ads->Finish();
  EXPECT_TRUE(Player::Instance()->PlayerJoystickMovement()->canMove());
  EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 1);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 10);
  EXPECT_TRUE(log.ContainsFragment("upgrade_applied_rewarded level 0 {upgrade_type: "));
  // The second report starts with the area.
  const int area = scene.saves->state.inLevelSaves.stageCounter;
  EXPECT_TRUE(log.ContainsFragment("upgrade_applied_rw level 0 {area: " + std::to_string(area) +
                                   ", upgrade_type: \"SewingMachineSpeed\", name: "
                                   "\"SewingMachine1\"}"));
}

// Escape (or the gamepad's B) closes the open panel; on the game panel it does nothing.
TEST_F(UpgradeStationScenario, EscapeOrBClosesThePanel) {
  struct Case {
    const char* name;
    std::function<void(engine::InputState&)> press;
  };
  const Case cases[] = {
      {"Escape", [](engine::InputState& in) { in.KeyDown(engine::Key::Escape); }},
      {"B", [](engine::InputState& in) { in.GamepadButtonDown(engine::GamepadButton::East); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMachinePanel(1000);
    Frame(c.press);
    EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
    Frame([](engine::InputState& in) {
      in.KeyUp(engine::Key::Escape);
      in.GamepadButtonUp(engine::GamepadButton::East);
    });
    Frame(c.press);
    EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
    Frame([](engine::InputState& in) {
      in.KeyUp(engine::Key::Escape);
      in.GamepadButtonUp(engine::GamepadButton::East);
    });
    WalkOff();
  }
}

// An offer popup holds the avatar where it stands until it is declined; its content takes
// presses only once it has popped in.
TEST_F(UpgradeStationScenario, AnOfferPopupHoldsTheAvatarUntilDeclined) {
  engine::LogCapture log;
  ui->ShowPanel(Panel::Type::OfferModel);
  ui->GetCurrentPanelAsPanelUpgrade()->GetUpgradesContainer()->Initialize(Machine1());
  EXPECT_TRUE(log.ContainsFragment("discount_offered level 0 {area: "));
  EXPECT_TRUE(Player::Instance()->isPopUpOn);
  const glm::vec3 before = Player::Instance()->transform().Position();
  Hold({1, 0}, 30);
  EXPECT_LT(glm::distance(Player::Instance()->transform().Position(), before), 0.01f);

  auto* entry = Entry(UpgradeType::ModelOffer);
  ASSERT_NE(entry, nullptr);
  engine::Button& no = *entry->noThanksButton->Button();
  Tap(no);  // still popping in: the press does nothing
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::OfferModel);
  Wait(1.0f);
  Tap(no);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
  EXPECT_FALSE(Player::Instance()->isPopUpOn);
  EXPECT_TRUE(log.ContainsFragment("discount_offer_rejected level 0 {area: "));
  Hold({1, 0}, 30);
  EXPECT_GT(glm::distance(Player::Instance()->transform().Position(), before), 1.0f);
}

// Every offer popup opens with its video button on the screen, so the offer can be taken: a
// press and a watched video start the power-up on the object that made the offer, and the
// popup closes.
TEST_F(UpgradeStationScenario, AnOfferPopupsVideoButtonTakesTheOffer) {
  RollerController* roller = nullptr;
  for (auto* r : engine::FindObjectsOfType<RollerController>())
    if (r->gameObject().ActiveInHierarchy()) roller = r;
  Model* model = nullptr;
  for (auto* m : engine::FindObjectsOfType<Model>())
    if (m->gameObject().ActiveInHierarchy()) model = m;
  ASSERT_NE(roller, nullptr);
  ASSERT_NE(model, nullptr);
  struct Case {
    Panel::Type panel;
    UpgradeType offer;
    UpgradableObject* object;
    std::function<void()> offered;  // what the opener sets up before the popup
    std::function<bool()> poweredUp;
  };
  const Case cases[] = {
      // As the roller offers it after a refill: once per saved game, the avatar held.
      {Panel::Type::InfiniteRope, UpgradeType::RopeOfferInfinite, roller,
       [&] {
         scene.saves->state.isInfiniteRopeOffered = true;
         Player::Instance()->PlayerJoystickMovement()->CanMove(false);
       },
       [&] { return roller->IsInfiniteRope(); }},
      {Panel::Type::OfferRope, UpgradeType::RopeOffer, roller,
       [&] { roller->ropeOfferType = RollerController::RopeOfferType::IncreaseValue; },
       [&] { return roller->value > roller->FirstValue(); }},
      {Panel::Type::OfferModel, UpgradeType::ModelOffer, model, [] {},
       [&] { return static_cast<bool>(model->customerLine->MarauderCustomer); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.offer));
    c.offered();
    ui->ShowPanel(c.panel, false, false);
    ui->GetCurrentPanelAsPanelUpgrade()->GetUpgradesContainer()->Initialize(c.object);
    Wait(1.0f);  // popped in
    UpgradesContainerUpgradeHolder* entry = Entry(c.offer);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->upgradeButtonRewarded->gameObject().ActiveInHierarchy());
    ASSERT_FALSE(c.poweredUp());
    Tap(*entry->upgradeButtonRewarded->Button());
    ASSERT_EQ(ads->RewardedPlaying(), true) << "the press started no video";
    ads->Finish();
    EXPECT_TRUE(c.poweredUp());
    EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
    EXPECT_TRUE(Player::Instance()->PlayerJoystickMovement()->canMove());
    EXPECT_FALSE(Player::Instance()->isPopUpOn);
  }
}

// An entry that is gone by the time its video pays (its list rebuilt) applies nothing, but the
// avatar it held must walk again.
TEST_F(UpgradeStationScenario, AVideoPayingAfterItsEntryIsGoneFreesTheAvatar) {
  OpenMachinePanel(10);
  auto* entry = Entry(UpgradeType::SewingMachineSpeed);
  Tap(*entry->upgradeButtonRewarded->Button());
  ASSERT_EQ(ads->showRewardedCalls, 1);
  ASSERT_FALSE(Player::Instance()->PlayerJoystickMovement()->canMove());
  // The world stands still behind the video, so the entry goes at once here.
  engine::DestroyImmediate(&entry->gameObject());
  ads->Finish();
  EXPECT_TRUE(Player::Instance()->PlayerJoystickMovement()->canMove());
  EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 0);
}

// A video that is not ready, or is closed early, buys nothing and leaves the avatar free; the
// panel stays open with its entry as it was.
TEST_F(UpgradeStationScenario, AVideoNotReadyOrClosedEarlyBuysNothing) {
  struct Case {
    const char* name;
    bool ready;
    bool watchedToEnd;
  };
  for (const Case c : {Case{"not ready", false, true}, Case{"closed early", true, false}}) {
    SCOPED_TRACE(c.name);
    OpenMachinePanel(10);
    ads->rewardedReady = c.ready;
    ads->watchedToEnd = c.watchedToEnd;
    Tap(*Entry(UpgradeType::SewingMachineSpeed)->upgradeButtonRewarded->Button());
    ads->Finish();
    // A video closed early still waits a moment for a late reward report.
    Wait(TundrelAdvertisementManager::kDefaultRewardedVideoSkipCheckDuration + 0.1f);
    EXPECT_EQ(Level(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1), 0);
    EXPECT_TRUE(Player::Instance()->PlayerJoystickMovement()->canMove());
    EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::UpgradeSewing);
    EXPECT_EQ(Entry(UpgradeType::SewingMachineSpeed)->upgradeCurrentLevelText->text,
              "Sewing 5.4 s \u2192 4.8 s");
    // Said on the panel's warning line.
    const WarningText* warning = ui->GetCurrentPanelAsPanelUpgrade()->warningText.Get();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->warningText->text, PanelUpgrade::kTryAgainLater);
    WalkOff();
    ads->rewardedReady = true;
    ads->watchedToEnd = true;
  }
}

// The FREE button looks ready only while a video is, and follows a video that loads or goes
// while the panel stays open.
TEST_F(UpgradeStationScenario, TheVideoButtonLooksReadyOnlyWhileAVideoIs) {
  ads->rewardedReady = false;
  OpenMachinePanel(10);
  const UpgradableObjectButtonRewarded* button =
      Entry(UpgradeType::SewingMachineSpeed)->upgradeButtonRewarded.Get();
  ASSERT_TRUE(button->gameObject().ActiveSelf());
  EXPECT_TRUE(button->LoadingActive());
  ads->rewardedReady = true;
  Wait(UpgradesContainerUpgradeHolder::kAdReadinessCheckSeconds + 0.1f);
  EXPECT_FALSE(button->LoadingActive());
  ads->rewardedReady = false;
  Wait(UpgradesContainerUpgradeHolder::kAdReadinessCheckSeconds + 0.1f);
  EXPECT_TRUE(button->LoadingActive());
}

// While the avatar is locked (a popup's video, the boss) standing on the station fills nothing;
// freed again, the gauge fills from where it stood.
TEST_F(UpgradeStationScenario, ALockedAvatarDoesNotFillTheGauge) {
  UpgradableObjectUpgradeBox* station = Station(Panel::Type::UpgradeSewing);
  ASSERT_NE(station, nullptr);
  const glm::vec3 at = station->transform().Position();
  PlayerJoystickMovement* movement = Player::Instance()->PlayerJoystickMovement();
  Wait(10.0f);  // the opened stages' camera moves are over: nothing else frees the avatar
  movement->CanMove(false);
  Player::Instance()->transform().SetPosition({at.x, 0.0f, at.z});
  Wait(2.0f);
  ASSERT_FALSE(movement->canMove());
  EXPECT_FLOAT_EQ(station->Fill(), 0.0f);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game);
  movement->CanMove(true);
  Wait(1.1f);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::UpgradeSewing);
}
