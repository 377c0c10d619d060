/*
 * Exercises GameUpgradesManager, which picks the upgrade set of a level and lets remote JSON
 * replace the numbers in it. Tests keep shared pointers to the Upgrade objects they hand to the
 * manager, so they call the manager and then look for changes on those same objects.
 * ReadRemoteUpgradeData stores a level's remote data in that level's holder and applies it to the
 * matching upgrades of its set. The last test takes the same path through components, with the
 * remote switch coming from GameDataManager and the level from LevelUpgradesController.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/core/EnumNames.h"

namespace game {
namespace {

// Builds an upgrade with one price fewer than it has values, since the first value is the one
// owned from the start: {3, 4, 5} gets costs {100, 100} and ad costs {1, 1}. The list must not be
// empty, because size() - 1 is unsigned and would wrap to a huge count.
std::shared_ptr<Upgrade> MakeUpgrade(UpgradeType type, std::vector<float> values,
                                     bool ignoreRemoteConfig = false) {
  auto u = std::make_shared<Upgrade>();
  u->upgradeType = type;
  u->upgradeValues = std::move(values);
  // Sized from the member, because the parameter has just been moved from.
  u->upgradeCosts.assign(u->upgradeValues.size() - 1, 100);
  u->upgradeCostsAd.assign(u->upgradeValues.size() - 1, 1);
  u->ignoreRemoteConfig = ignoreRemoteConfig;
  return u;
}

// Each test gets a fresh fixture, so numbers changed by a remote read in one test do not reach the
// next.
class GameUpgradesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Level 3 has no set on purpose, and the ModelOffer upgrade is marked to be left out of remote
    // data; later tests depend on both.
    manager.levelsAndUpgrades = {
        {1, {level1Capacity, MakeUpgrade(UpgradeType::ModelOffer, {0, 1}, true)}},
        {2, {level2Capacity}},
        {1, {MakeUpgrade(UpgradeType::PlayerCapacity, {9, 9})}},  // a second level 1: unused
    };
  }

  // A level whose key is not listed is simply not found, so each test names only the levels it
  // wants to change.
  engine::RemoteConfig Remote(
      std::initializer_list<std::pair<const std::string, nlohmann::json>> values) {
    return engine::RemoteConfig(std::make_shared<engine::InMemoryRemoteConfig>(values));
  }

  // Shared with the sets in the manager, so a test sees remote changes here without looking the
  // upgrade up again.
  std::shared_ptr<Upgrade> level1Capacity = MakeUpgrade(UpgradeType::PlayerCapacity, {3, 4, 5});
  std::shared_ptr<Upgrade> level2Capacity = MakeUpgrade(UpgradeType::PlayerCapacity, {4, 6});
  GameUpgradesManager manager;
};

// The text names no level; the key it is stored under decides that, so the same data serves levels
// 1, 2 and 3. One price goes with the two values 7 and 8.
constexpr const char* kLevelCapacityData =
    R"({"UpgradeDataEntries": [{"UpgradeType": "PlayerCapacity",
        "UpgradeData": {"upgradeCosts": [1], "upgradeCostsAd": [0], "upgradeValues": [7, 8]}}]})";

TEST_F(GameUpgradesManagerTest, SetsAreFoundByLevelFirstEntryWinning) {
  // Compares pointers, so the set must hold the very upgrade from the first level 1 entry and not
  // the {9, 9} one.
  EXPECT_EQ(manager.GetUpgradesByLevel(1)->at(0), level1Capacity);
  EXPECT_FALSE(manager.GetUpgradesByLevel(4).has_value());

  manager.SetLevelUpgrades(2);
  EXPECT_EQ(manager.CurrentLevel(), 2);
  EXPECT_EQ(manager.GetUpgradeByUpgradeType(UpgradeType::PlayerCapacity), level2Capacity);
  // ModelOffer exists only in level 1's set; a lookup stays within the current level and gives
  // null for a type it lacks.
  EXPECT_EQ(manager.GetUpgradeByUpgradeType(UpgradeType::ModelOffer), nullptr);

  engine::LogCapture log;
  // Choosing a level without a set clears the current one. Level 2's upgrades must not stay in
  // use, and the miss is logged once.
  manager.SetLevelUpgrades(4);
  EXPECT_FALSE(manager.CurrentLevelUpgrades().has_value());
  EXPECT_EQ(manager.GetUpgradeByUpgradeType(UpgradeType::PlayerCapacity), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Level 2 goes from values {4, 6} and cost 100 to {7, 8} and cost 1, while level 1, which has an
// upgrade of the same type, keeps its numbers.
TEST_F(GameUpgradesManagerTest, RemoteDataForALevelChangesOnlyThatLevelsSet) {
  manager.ReadRemoteUpgradeData(Remote({{"level2_upgrades_data", kLevelCapacityData}}), true);
  EXPECT_EQ(level2Capacity->upgradeValues, (std::vector<float>{7, 8}));
  EXPECT_EQ(level2Capacity->upgradeCosts, std::vector<int>{1});
  EXPECT_EQ(level1Capacity->upgradeValues, (std::vector<float>{3, 4, 5}));
  EXPECT_EQ(manager.level2UpgradesData.UpgradeDataEntries.size(), 1u);
  EXPECT_TRUE(manager.level1UpgradesData.UpgradeDataEntries.empty());
}

// The entry is well formed, so it is stored in the holder, but level 2 has no WorkerSpeed upgrade
// to receive it and none is added.
TEST_F(GameUpgradesManagerTest, RemoteDataNamingATypeTheSetLacksChangesNothing) {
  manager.ReadRemoteUpgradeData(Remote({{"level2_upgrades_data",
                                         R"({"UpgradeDataEntries": [{"UpgradeType": "WorkerSpeed",
                   "UpgradeData": {"upgradeValues": [1, 2]}}]})"}}),
                                true);
  EXPECT_EQ(level2Capacity->upgradeValues, (std::vector<float>{4, 6}));
  EXPECT_EQ(manager.level2UpgradesData.UpgradeDataEntries.size(), 1u);
}

// The holders exist for each level whether or not a set is configured, so the data is kept and no
// other level picks it up.
TEST_F(GameUpgradesManagerTest, RemoteDataForALevelWithoutASetIsOnlyStored) {
  manager.ReadRemoteUpgradeData(Remote({{"level3_upgrades_data", kLevelCapacityData}}), true);
  EXPECT_EQ(manager.level3UpgradesData.UpgradeDataEntries.size(), 1u);
  EXPECT_EQ(level1Capacity->upgradeValues, (std::vector<float>{3, 4, 5}));
  EXPECT_EQ(level2Capacity->upgradeValues, (std::vector<float>{4, 6}));
}

// With the flag false even the holder stays empty, so the value is not parsed and set aside for
// later.
TEST_F(GameUpgradesManagerTest, WithRemoteOffNothingIsRead) {
  manager.ReadRemoteUpgradeData(Remote({{"level1_upgrades_data", kLevelCapacityData}}), false);
  EXPECT_EQ(level1Capacity->upgradeValues, (std::vector<float>{3, 4, 5}));
  EXPECT_TRUE(manager.level1UpgradesData.UpgradeDataEntries.empty());
}

TEST_F(GameUpgradesManagerTest, UnfitRemoteDataIsSkippedAndTheRestStillApplies) {
  engine::LogCapture log;
  // Level 1's value is broken as a whole. Level 2's has a type name in the wrong case, a list that
  // is text, and one good entry, which must still turn {4, 6} into {7, 8}.
  manager.ReadRemoteUpgradeData(Remote({{"level1_upgrades_data", "{not json"},
                                        {"level2_upgrades_data",
                                         R"({"UpgradeDataEntries": [
                   {"UpgradeType": "playercapacity", "UpgradeData": {"upgradeValues": [1, 1]}},
                   {"UpgradeType": "PlayerCapacity", "UpgradeData": {"upgradeValues": "many"}},
                   {"UpgradeType": "PlayerCapacity", "UpgradeData": {"upgradeValues": [7, 8]}}]})"}}),
                                true);
  EXPECT_EQ(level1Capacity->upgradeValues, (std::vector<float>{3, 4, 5}));
  EXPECT_EQ(level2Capacity->upgradeValues, (std::vector<float>{7, 8}));
  const auto lines = log.Texts();
  // One line for each unfit part. The list is reported before the name although the name's entry
  // comes first in the text, so the order of these checks matters.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"level1_upgrades_data\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"level2_upgrades_data\""), std::string::npos);  // the bad list
  EXPECT_NE(lines[2].find("\"playercapacity\""), std::string::npos);        // the bad name
}

// The workers' lists must be playable: a list that is not keeps the built-in one for that
// upgrade alone, with one line naming the remote key and the upgrade; the other entries of the
// same value still apply.
TEST_F(GameUpgradesManagerTest, UnplayableWorkerListsKeepTheBuiltInOnes) {
  struct Case {
    const char* why;
    UpgradeType type;
    const char* data;  // the entry's UpgradeData
  };
  // Each list breaks one rule: 7 workers or -1, a capacity of 0, a speed of 0, three values with
  // one price where two are needed, or no values at all.
  const Case cases[] = {
      {"more workers than the HR room has", UpgradeType::WorkerHire,
       R"({"upgradeCosts": [1, 1], "upgradeValues": [0, 1, 7]})"},
      {"fewer than none", UpgradeType::WorkerHire,
       R"({"upgradeCosts": [1], "upgradeValues": [-1, 1]})"},
      {"a stack that holds nothing", UpgradeType::WorkerCapacity,
       R"({"upgradeCosts": [1], "upgradeValues": [0, 3]})"},
      {"standing still", UpgradeType::WorkerSpeed,
       R"({"upgradeCosts": [1], "upgradeValues": [0, 2]})"},
      {"no price for a level", UpgradeType::WorkerSpeed,
       R"({"upgradeCosts": [1], "upgradeValues": [2, 3, 4]})"},
      {"no level at all", UpgradeType::WorkerCapacity, R"({"upgradeValues": []})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto worker = MakeUpgrade(c.type, {1, 2, 3});
    auto capacity = MakeUpgrade(UpgradeType::PlayerCapacity, {3, 4});
    // Replaces the fixture's sets with new upgrades for each case, so nothing applied in one case
    // is left for the next.
    manager.levelsAndUpgrades = {{1, {worker, capacity}}};
    const std::string name(EnumName(c.type));
    // The worker entry comes first and a good PlayerCapacity entry second, so stopping at the
    // refused one would leave the capacity at {3, 4}.
    const std::string value = R"({"UpgradeDataEntries": [{"UpgradeType": ")" + name +
                              R"(", "UpgradeData": )" + c.data +
                              R"(}, {"UpgradeType": "PlayerCapacity", "UpgradeData":
                                {"upgradeCosts": [5], "upgradeValues": [6, 7]}}]})";
    engine::LogCapture log;
    manager.ReadRemoteUpgradeData(Remote({{"level1_upgrades_data", value}}), true);
    EXPECT_EQ(worker->upgradeValues, (std::vector<float>{1, 2, 3}));
    // The prices must stay along with the values; taking one list without the other would leave
    // them out of step.
    EXPECT_EQ(worker->upgradeCosts, (std::vector<int>{100, 100}));
    EXPECT_EQ(capacity->upgradeValues, (std::vector<float>{6, 7})) << "the next entry applies";
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"level1_upgrades_data\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
  }
  // Lists that fit are taken.
  auto hire = MakeUpgrade(UpgradeType::WorkerHire, {0, 1});
  manager.levelsAndUpgrades = {{1, {hire}}};
  // Six values with five prices, from 0 up to 5 workers. The built-in list had only two values, so
  // a remote list may also be longer than the one it replaces.
  manager.ReadRemoteUpgradeData(
      Remote({{"level1_upgrades_data",
               R"({"UpgradeDataEntries": [{"UpgradeType": "WorkerHire", "UpgradeData":
                   {"upgradeCosts": [1, 2, 3, 4, 5], "upgradeValues": [0, 1, 2, 3, 4, 5]}}]})"}}),
      true);
  EXPECT_EQ(hire->upgradeValues, (std::vector<float>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GameUpgradesManagerTest, ExportHoldersComeFromTheSetsWithoutIgnoredUpgrades) {
  manager.FillExportHoldersFromConfiguredSets();
  // Level 1's set holds two upgrades, but ModelOffer ignores the remote configuration and is left
  // out of the export.
  ASSERT_EQ(manager.level1UpgradesData.UpgradeDataEntries.size(), 1u);
  const auto& entry = manager.level1UpgradesData.UpgradeDataEntries[0];
  EXPECT_EQ(entry.UpgradeType, "PlayerCapacity");
  EXPECT_EQ(entry.UpgradeData, level1Capacity->ToUpgradeData());
  EXPECT_EQ(manager.level2UpgradesData.UpgradeDataEntries.size(), 1u);
  EXPECT_TRUE(manager.level3UpgradesData.UpgradeDataEntries.empty());

  // The export is the remote format: reading it back changes nothing.
  const auto before = level1Capacity->upgradeValues;
  // Reads the exported text back through the normal path. A field or type name written differently
  // from how it is read would show up here.
  manager.ReadRemoteUpgradeData(
      Remote({{"level1_upgrades_data", ToPrettyJson(manager.level1UpgradesData)}}), true);
  EXPECT_EQ(level1Capacity->upgradeValues, before);
}

// The components as a game has them: the managers in the boot scene, a controller in the
// level scene.
TEST(GameUpgradesManagerComponents, RemoteDataAtStartOnlyWithRemoteOnAndTheLevelPicksItsSet) {
  // Both runs build the same world and differ only in the switch, so the different values at the
  // end can come from nothing else.
  for (bool useRemote : {true, false}) {
    SCOPED_TRACE(useRemote);
    engine::World world;
    engine::FrameLoop loop{world};
    // Installed before the components exist, so the remote data is there when they start.
    engine::Services::Of(world).Install(
        {.remoteConfig = std::make_shared<engine::InMemoryRemoteConfig>(
             engine::InMemoryRemoteConfig{{"level2_upgrades_data", kLevelCapacityData}})});
    auto capacity = MakeUpgrade(UpgradeType::PlayerCapacity, {4, 6});
    {
      // The fields below are set only after AddComponent returns, so the batch spans all three
      // objects and closes before the frame runs.
      engine::LifecycleBatch batch;
      auto* managers = engine::GameObject::Create("Managers");
      managers->AddComponent<GameDataManager>()->useRemoteConfigs = useRemote;
      managers->AddComponent<GameUpgradesManager>()->levelsAndUpgrades = {{2, {capacity}}};
      engine::GameObject::Create("Level")->AddComponent<LevelUpgradesController>()->level = 2;
    }
    loop.RunFrame(1 / 60.f);

    GameUpgradesManager* manager = GameUpgradesManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLevel(), 2);
    // The same object in both runs: remote data changes the numbers inside the upgrade and does
    // not replace it.
    EXPECT_EQ(manager->GetUpgradeByUpgradeType(UpgradeType::PlayerCapacity), capacity);
    const std::vector<float> expected =
        useRemote ? std::vector<float>{7, 8} : std::vector<float>{4, 6};
    EXPECT_EQ(capacity->upgradeValues, expected);
  }
}

}  // namespace
}  // namespace game
