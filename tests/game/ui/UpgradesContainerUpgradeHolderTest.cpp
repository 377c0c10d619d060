// One upgrade entry's states, from the upgrade's lists, the saved level and the money.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"

using namespace game;
using ObjectName = Enums::ObjectName;

namespace {

// Takes the machine's place and counts how often it is told to reread its upgrades, so a test can
// tell that a purchase reached the object it was made for.
class Counted : public UpgradableObject {
 public:
  void CheckUpgrades() override { ++checks; }
  int checks = 0;
};

// Wires the save and upgrade managers, a counting machine and hand-built entries in a bare world,
// with no scene or panel. A test makes an upgrade, sets the saved money and level, then
// initializes an entry, which shows the state those values give.
class UpgradeEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Services::Current().Install({.keyValueStore = store});
    auto* managers = engine::GameObject::Create("Managers");
    saves = managers->AddComponent<SaveManager>();
    saves->writeMode = SaveWriter::Mode::Synchronous;
    upgrades = managers->AddComponent<GameUpgradesManager>();
    machine = engine::GameObject::Create("Machine")->AddComponent<Counted>();
    // Saved levels are kept per upgrade type and object name, so the tests must use this same name
    // when they set a level.
    machine->objectName = ObjectName::SewingMachine1;
  }

  // An entry as the panels build it: buy button with its price, video button, max-level plate.
  UpgradesContainerUpgradeHolder* MakeEntry() {
    engine::GameObject* root = engine::GameObject::Create("Entry");
    // The root stays inactive until every field below is wired, so the entry never becomes active
    // half built.
    root->SetActive(false);
    auto* h = root->AddComponent<UpgradesContainerUpgradeHolder>();
    auto* buyObject = engine::GameObject::Create("Buy", &root->transform());
    auto* buy = buyObject->AddComponent<UpgradableObjectButton>();
    buy->button = buyObject->AddComponent<engine::Button>();
    buy->upgradeCostText = buyObject->AddComponent<engine::Text>();
    auto* adObject = engine::GameObject::Create("Ad", &root->transform());
    auto* ad = adObject->AddComponent<UpgradableObjectButtonRewarded>();
    ad->button = adObject->AddComponent<engine::Button>();
    // The video button and the plate start hidden while the buy button starts shown. A test that
    // finds it the other way round therefore sees the entry's own doing.
    adObject->SetActive(false);
    auto* plate = engine::GameObject::Create("Max", &root->transform());
    h->maxLevelText = plate->AddComponent<engine::Text>();
    plate->SetActive(false);
    h->upgradeButton = buy;
    h->upgradeButtonRewarded = ad;
    h->maxLevelPanel = plate;
    h->upgradeNameText = root->AddComponent<engine::Text>();
    h->upgradeCurrentLevelText =
        engine::GameObject::Create("Level", &root->transform())->AddComponent<engine::Text>();
    root->SetActive(true);
    return h;
  }
  // `values` is how many levels exist, counting level 0, so the price lists normally hold one
  // fewer: prices {500, 700} go with 3 values. An empty `adCosts` means the upgrade has no video
  // prices.
  std::shared_ptr<Upgrade> MakeUpgrade(UpgradeType type, std::vector<int> costs,
                                       std::vector<int> adCosts, int values) {
    auto u = std::make_shared<Upgrade>();
    u->upgradeType = type;
    u->upgradeName = "SPEED";
    u->upgradeCosts = std::move(costs);
    u->upgradeCostsAd = std::move(adCosts);
    // Speeds 1, 2, 3 ...: a machine's garment takes 43 s, 21.5 s, 14.3 s ...
    for (int i = 0; i < values; ++i) u->upgradeValues.push_back(static_cast<float>(i + 1));
    // Replaces the whole table, so level 1 lists just this upgrade and a later lookup by type
    // finds the one made last.
    upgrades->levelsAndUpgrades = {{1, {u}}};
    upgrades->SetLevelUpgrades(1);
    return u;
  }
  // Reads the object's own active flag, whatever its parents' state.
  static bool Shown(const engine::Component* c) { return c->gameObject().ActiveSelf(); }

  engine::World world;
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  SaveManager* saves = nullptr;
  GameUpgradesManager* upgrades = nullptr;
  Counted* machine = nullptr;
};

}  // namespace

// The price must be strictly below the money; the level line says what buying does.
TEST_F(UpgradeEntryTest, TheBuyButtonTakesPressesOnlyWhenTheMoneyIsAboveThePrice) {
  struct Case {
    int money;
    bool clickable;
  };
  // One below, equal to and one above the price of 500. Nothing is bought inside the loop, so each
  // pass starts at level 0.
  for (const Case c : {Case{499, false}, Case{500, false}, Case{501, true}}) {
    SCOPED_TRACE(c.money);
    auto upgrade = MakeUpgrade(UpgradeType::SewingMachineSpeed, {500, 700}, {}, 3);
    // Sets the amount rather than adding to it. The last pass leaves 501, which the purchase after
    // the loop spends.
    saves->SaveMoney(c.money);
    UpgradesContainerUpgradeHolder* entry = MakeEntry();
    entry->Initialize(upgrade, machine);
    EXPECT_TRUE(Shown(entry->upgradeButton.Get()));
    EXPECT_EQ(entry->upgradeButton->upgradeCostText->text, "500");
    EXPECT_EQ(entry->upgradeButton->Button()->interactable, c.clickable);
    EXPECT_EQ(entry->upgradeCurrentLevelText->text, "Sewing 43.0 s → 21.5 s");
  }
  // Bought at 501: 1 left, the next price shown and out of reach.
  UpgradesContainerUpgradeHolder* entry = MakeEntry();
  entry->Initialize(upgrades->GetUpgradeByUpgradeType(UpgradeType::SewingMachineSpeed), machine);
  // Pays 500 and moves to level 1, so the line now compares speeds 2 and 3: 43 / 2 = 21.5 s and 43
  // / 3 = 14.3 s.
  entry->upgradeButton->Button()->Press();
  EXPECT_EQ(saves->state.currentCurrencyAmount, 1);
  // Four entries have been initialized on this machine by now, yet the count is one: the purchase
  // notifies it, setting up an entry does not.
  EXPECT_EQ(machine->checks, 1);
  EXPECT_EQ(entry->upgradeCurrentLevelText->text, "Sewing 21.5 s → 14.3 s");
  EXPECT_EQ(entry->upgradeButton->upgradeCostText->text, "700");
  EXPECT_FALSE(entry->upgradeButton->Button()->interactable);
}

// What the entry shows instead of a price, by the upgrade's lists and the saved levels.
TEST_F(UpgradeEntryTest, MaxLevelHireFirstUnlockAndTheVideoButtonFollowTheUpgradesLists) {
  struct Case {
    const char* name;
    UpgradeType type;
    std::vector<int> costs, adCosts;
    // The top level is one less than this, as levels count from 0.
    int values;
    int savedLevel;
    bool showUnlockText;
    bool plate;  // the max-level plate instead of the buttons
    // Compared even when the plate is hidden, so rows that show the buttons still name the text it
    // holds.
    const char* plateText;
    bool adButton;
    const char* levelLine;
  };
  // Each row changes what decides the state. With four values, saved level 3 is the top and level
  // 2 still sells: 43 / 3 = 14.3 s to 43 / 4 = 10.8 s. A video price of 0 at the current level
  // hides the video button just as an empty list does. Worker speed gets the plate at level 0,
  // because no worker hire has been saved.
  const Case cases[] = {
      {"four values: top level 3",
       UpgradeType::SewingMachineSpeed,
       {1, 1, 1},
       {1, 1, 1},
       4,
       3,
       false,
       true,
       UpgradesContainerUpgradeHolder::kMaxLevel,
       false,
       ""},
      {"below the top",
       UpgradeType::SewingMachineSpeed,
       {1, 1, 1},
       {1, 1, 1},
       4,
       2,
       false,
       false,
       UpgradesContainerUpgradeHolder::kMaxLevel,
       true,
       "Sewing 14.3 s → 10.8 s"},
      {"no video prices",
       UpgradeType::SewingMachineSpeed,
       {1, 1},
       {},
       3,
       0,
       false,
       false,
       UpgradesContainerUpgradeHolder::kMaxLevel,
       false,
       "Sewing 43.0 s → 21.5 s"},
      {"no video at this level",
       UpgradeType::SewingMachineSpeed,
       {1, 1},
       {1, 0},
       3,
       1,
       false,
       false,
       UpgradesContainerUpgradeHolder::kMaxLevel,
       false,
       "Sewing 21.5 s → 14.3 s"},
      {"unlock text",
       UpgradeType::SewingMachineSpeed,
       {1},
       {},
       2,
       0,
       true,
       false,
       UpgradesContainerUpgradeHolder::kMaxLevel,
       false,
       "Unlock"},
      {"worker speed before a hire",
       UpgradeType::WorkerSpeed,
       {1, 1},
       {1, 1},
       3,
       0,
       false,
       true,
       UpgradesContainerUpgradeHolder::kHireFirst,
       false,
       ""},
  };
  // Above every price in the table, so lack of money never explains a row's result.
  saves->SaveMoney(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto upgrade = MakeUpgrade(c.type, c.costs, c.adCosts, c.values);
    upgrade->showUnlockText = c.showUnlockText;
    // The rows share one save record, and the increase below adds to what is there. Without the
    // reset, the second row would start from the first row's level 3 instead of reaching 2.
    saves->ResetUpgradeLevelByUpgradeType(c.type, machine->objectName);
    if (c.savedLevel > 0)
      saves->IncreaseUpgradeLevelByUpgradeType(c.type, machine->objectName, c.savedLevel);
    UpgradesContainerUpgradeHolder* entry = MakeEntry();
    entry->Initialize(upgrade, machine);
    EXPECT_EQ(entry->maxLevelPanel->ActiveSelf(), c.plate);
    EXPECT_EQ(entry->maxLevelText->text, c.plateText);
    EXPECT_EQ(Shown(entry->upgradeButton.Get()), !c.plate);
    EXPECT_EQ(Shown(entry->upgradeButtonRewarded.Get()), c.adButton);
    // Rows with the plate leave their level line empty as a filler; it is not checked.
    if (!c.plate) {
      EXPECT_EQ(entry->upgradeCurrentLevelText->text, c.levelLine);
    }
  }
}
