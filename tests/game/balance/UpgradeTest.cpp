/*
 * Checks how an upgrade derives its level, price and ad offer. The Upgrade holds the value and
 * cost lists, while the level reached is kept in the SaveManager's state, keyed by upgrade type
 * and object. Reads therefore go through the saved entries and fall back to a starting level, and
 * Apply writes the new level back there. The fixture supplies a SaveManager over an in-memory
 * store; the last test goes without one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameEnd.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/persistence/SaveManager.h"

namespace game {
namespace {

using Enums::ObjectName;

// Levels live in the save record, as in the game.
class UpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Services::Of(world).Install({.keyValueStore = store});
    // The batch stays open until SetUp returns, so writeMode is set on the new component before
    // the batch closes.
    engine::LifecycleBatch batch;
    saves = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    saves->writeMode = SaveWriter::Mode::Synchronous;
  }

  void SetLevel(const Upgrade& u, int level) {
    // Replaces the whole list, so each call leaves exactly one saved level, for Roller2.
    saves->state.inLevelSaves.upgradeTypeUpgradeLevelEntries = {
        {u.upgradeType, ObjectName::Roller2, level}};
  }
  // Records stored once the frame has ended.
  std::uint64_t Writes() {
    // Calling this has a side effect: it ends a frame, so purchases made between two calls belong
    // to one frame.
    engine::EndFrame(world);
    return saves->Writer()->CommittedCount();
  }

  engine::World world;
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  SaveManager* saves = nullptr;
};

TEST_F(UpgradeTest, MaxLevelCostAndAdPurchaseByLevel) {
  Upgrade u;
  u.upgradeType = UpgradeType::RollerCapacity;
  u.upgradeValues = {1, 2, 3};
  u.upgradeCosts = {10, 20};
  // Indexed by current level: level 0 finds 0, level 1 finds 5, and level 2 finds no entry.
  u.upgradeCostsAd = {0, 5};

  struct Row {
    int level;
    bool maxReached;
    int cost;
    bool withAd;
  };
  const Row rows[] = {
      {0, false, 10, false},  // an ad value of 0 allows no video purchase
      {1, false, 20, true},
      {2, true, 0, false},  // beyond the ad list; no price (logged)
  };
  EXPECT_EQ(u.GetMaxLevel(), 2);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.level);
    SetLevel(u, r.level);
    // A fresh capture for each row keeps the count of logged lines from carrying over to the next.
    engine::LogCapture log;
    EXPECT_EQ(u.GetCurrentLevel(ObjectName::Roller2), r.level);
    EXPECT_EQ(u.IsMaxLevelReached(ObjectName::Roller2), r.maxReached);
    EXPECT_EQ(u.CalculateUpgradeCost(ObjectName::Roller2), r.cost);
    EXPECT_EQ(u.CanUpgradeWithAd(ObjectName::Roller2), r.withAd);
    EXPECT_EQ(log.Lines().size(), r.maxReached ? 1u : 0u);
  }
}

TEST_F(UpgradeTest, TwoPurchasesFromTheStartReachTheTop) {
  Upgrade u;
  u.upgradeType = UpgradeType::PlayerCapacity;
  u.upgradeValues = {1, 2, 3};
  u.upgradeCosts = {10, 20};
  // A baseline is taken because setting up may already have stored a record; the checks below
  // count from it.
  const std::uint64_t writes = Writes();
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Player), 0);
  // The second argument is added to the level: 0 becomes 1 here, then 2, the top for three values.
  u.Apply(ObjectName::Player, 1);
  EXPECT_FALSE(u.IsMaxLevelReached(ObjectName::Player));
  EXPECT_EQ(Writes(), writes + 1);  // each purchase, in a frame of its own, is stored
  u.Apply(ObjectName::Player, 1);
  EXPECT_TRUE(u.IsMaxLevelReached(ObjectName::Player));
  EXPECT_EQ(Writes(), writes + 2);
  // Levels are kept per object.
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Worker), 0);
}

TEST_F(UpgradeTest, ANeverBoughtUpgradeStandsAtTheStartingLevelOfTheCurrentSet) {
  auto capacity = std::make_shared<Upgrade>();
  capacity->upgradeType = UpgradeType::PlayerCapacity;
  capacity->startingLevel = 2;
  capacity->upgradeValues = {1, 2, 3, 4, 5};
  auto* upgrades =
      engine::GameObject::Create("GameUpgradesManager")->AddComponent<GameUpgradesManager>();
  // The set shares the test's own pointer, so the upgrade queried below is the very one the
  // manager holds.
  upgrades->levelsAndUpgrades = {{1, {capacity}}};
  upgrades->SetLevelUpgrades(1);

  EXPECT_EQ(capacity->GetCurrentLevel(ObjectName::Player), 2);
  capacity->Apply(ObjectName::Player, 1);
  EXPECT_EQ(capacity->GetCurrentLevel(ObjectName::Player), 3);
  // The saved entry holds the level itself, 2 + 1 = 3, not the number of purchases, so the
  // starting level is already counted in it.
  EXPECT_EQ(saves->state.inLevelSaves.upgradeTypeUpgradeLevelEntries,
            (std::vector<UpgradeTypeUpgradeLevelEntry>{
                {UpgradeType::PlayerCapacity, ObjectName::Player, 3}}));
}

TEST_F(UpgradeTest, EmptyValuesAreCompleteFromTheStart) {
  Upgrade u;
  // With no values the top level is 0, not -1, so an upgrade standing at level 0 already counts as
  // complete.
  EXPECT_EQ(u.GetMaxLevel(), 0);
  EXPECT_TRUE(u.IsMaxLevelReached(ObjectName::Model1));
  EXPECT_FALSE(u.CanUpgradeWithAd(ObjectName::Model1));  // no ad list at all
}

TEST_F(UpgradeTest, InitializeWithUpgradeDataReplacesTheThreeLists) {
  Upgrade u;
  u.upgradeName = "CAPACITY";
  u.upgradeValues = {1, 2};
  // The braces fill costs, ad costs and values, in that order.
  u.InitializeWithUpgradeData({{7}, {1}, {4, 5}});
  EXPECT_EQ(u.upgradeCosts, std::vector<int>{7});
  EXPECT_EQ(u.upgradeCostsAd, std::vector<int>{1});
  EXPECT_EQ(u.upgradeValues, (std::vector<float>{4, 5}));
  EXPECT_EQ(u.upgradeName, "CAPACITY");
}

TEST(UpgradeWithoutSaveManager, AnswersTheStartingLevelAndRefusesToApply) {
  engine::World world;
  Upgrade u;
  u.startingLevel = 1;
  u.upgradeValues = {0, 1, 2};
  // Opened before the first read, so the single line expected at the end covers both reads and the
  // refused Apply.
  engine::LogCapture log;
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Player), 1);
  u.Apply(ObjectName::Player, 1);
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Player), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace game
