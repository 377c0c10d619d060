#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/balance/FakeUpgradeLevelStore.h"
#include "game/balance/Upgrade.h"

namespace game {
namespace {

using Enums::ObjectName;

class UpgradeTest : public ::testing::Test {
 protected:
  std::shared_ptr<test::FakeUpgradeLevelStore> store =
      std::make_shared<test::FakeUpgradeLevelStore>();
  ScopedUpgradeLevelStore scoped{store};

  void SetLevel(const Upgrade& u, int level) {
    store->levels[{u.upgradeType, ObjectName::Roller2}] = level;
  }
};

TEST_F(UpgradeTest, MaxLevelCostAndAdPurchaseByLevel) {
  Upgrade u;
  u.upgradeType = UpgradeType::RollerCapacity;
  u.upgradeValues = {1, 2, 3};
  u.upgradeCosts = {10, 20};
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
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Player), 0);
  u.Apply(ObjectName::Player, 1);
  EXPECT_FALSE(u.IsMaxLevelReached(ObjectName::Player));
  u.Apply(ObjectName::Player, 1);
  EXPECT_TRUE(u.IsMaxLevelReached(ObjectName::Player));
  EXPECT_EQ(store->writes, 2);
  // Levels are kept per object.
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Worker), 0);
}

TEST_F(UpgradeTest, EmptyValuesAreCompleteFromTheStart) {
  Upgrade u;
  EXPECT_EQ(u.GetMaxLevel(), 0);
  EXPECT_TRUE(u.IsMaxLevelReached(ObjectName::Model1));
  EXPECT_FALSE(u.CanUpgradeWithAd(ObjectName::Model1));  // no ad list at all
}

TEST_F(UpgradeTest, InitializeWithUpgradeDataReplacesTheThreeLists) {
  Upgrade u;
  u.upgradeName = "CAPACITY";
  u.upgradeValues = {1, 2};
  u.InitializeWithUpgradeData({{7}, {1}, {4, 5}});
  EXPECT_EQ(u.upgradeCosts, std::vector<int>{7});
  EXPECT_EQ(u.upgradeCostsAd, std::vector<int>{1});
  EXPECT_EQ(u.upgradeValues, (std::vector<float>{4, 5}));
  EXPECT_EQ(u.upgradeName, "CAPACITY");
}

TEST(UpgradeWithoutStore, AnswersTheStartingLevelAndRefusesToApply) {
  ScopedUpgradeLevelStore none(nullptr);
  Upgrade u;
  u.startingLevel = 1;
  u.upgradeValues = {0, 1, 2};
  engine::LogCapture log;
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Player), 1);
  u.Apply(ObjectName::Player, 1);
  EXPECT_EQ(u.GetCurrentLevel(ObjectName::Player), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace game
