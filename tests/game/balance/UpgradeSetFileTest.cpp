/*
 * Checks how upgrade sets are read from JSON, from the shipped content down to single malformed
 * texts. LoadFolder turns a folder into a list of sets ordered by level, while Parse handles one
 * text, with the level and the file name passed in by the caller. Both report failure the same
 * way: the result is left empty and the error text says why.
 */
#include <gtest/gtest.h>

#include "game/balance/UpgradeSetFile.h"
#include "support/TestFolder.h"

namespace game {
namespace {

const std::filesystem::path kContent = std::filesystem::path(THREADLINE_SOURCE_DIR) / "content";

TEST(UpgradeSetFile, TheShippedSetsGiveLevelsOneToSixEveryUpgradeKind) {
  const auto result = UpgradeSetFile::LoadFolder(UpgradeSetFile::FolderIn(kContent));
  ASSERT_TRUE(result.sets) << result.error;
  ASSERT_EQ(result.sets->size(), 6u);
  // The set at position i must be level i + 1, so this checks the order as well as the levels.
  for (int i = 0; i < 6; ++i) {
    const auto& set = (*result.sets)[static_cast<std::size_t>(i)];
    EXPECT_EQ(set.Level, i + 1);
    for (const auto& entry : EnumTraits<UpgradeType>::entries) {
      const bool present =
          std::any_of(set.Upgrades.begin(), set.Upgrades.end(),
                      [&](const auto& u) { return u->upgradeType == entry.value; });
      EXPECT_TRUE(present) << "level " << set.Level << " lacks " << entry.name;
    }
  }
}

TEST(UpgradeSetFile, ABadSetNamesTheFileTheFieldAndWhy) {
  // Three values make levels 0 to 2, and each step up needs a price, hence two costs. The cases
  // below break this: one cost leaves a step unpriced, and a startingLevel of 3 lies past the top.
  const std::string good =
      R"({"upgradeType": "PlayerCapacity", "upgradeCosts": [1, 2], "upgradeValues": [1, 2, 3]})";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {R"({"upgrades": [)" + good + "," + good + "]}",
       "s.json: field upgrades[1].upgradeType: PlayerCapacity is already in this set"},
      {R"({"upgrades": [{"upgradeType": "Capacity"}]})",
       "s.json: field upgrades[0].upgradeType: \"Capacity\" is not a known name"},
      {R"({"upgrades": [{"upgradeValues": [1]}]})",
       "s.json: field upgrades[0].upgradeType: missing"},
      {R"({"upgrades": [{"upgradeType": "PlayerCapacity", "upgradeCosts": [1],
           "upgradeValues": [1, 2, 3]}]})",
       "s.json: field upgrades[0].upgradeCosts: 1 prices for levels 0 to 1: needs at least 2"},
      {R"({"upgrades": [{"upgradeType": "PlayerCapacity", "startingLevel": 3,
           "upgradeCosts": [1, 2], "upgradeValues": [1, 2, 3]}]})",
       "s.json: field upgrades[0].startingLevel: 3 is outside the levels 0 to 2"},
      {R"({"upgrades": [{"upgradeType": "PlayerCapacity", "upgradeCost": [1]}]})",
       "s.json: field upgrades[0].upgradeCost: unknown field"},
      {R"({"level": 1})", "s.json: field upgrades: missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = UpgradeSetFile::Parse(c.text, 1, "s.json");
    EXPECT_FALSE(result.entry);
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
}

TEST(UpgradeSetFile, AFolderReadsLevelFilesOnlyAndRefusesTheSameLevelTwice) {
  test::TestFolder folder;
  folder.Write("level-2.json", R"({"upgrades": []})");
  // As text, "level-10" sorts before "level-2"; expecting 2 and then 10 proves the levels are
  // ordered as numbers.
  folder.Write("level-10.json", R"({"upgrades": []})");
  // This is not valid JSON, so the load succeeds only if the file is skipped.
  folder.Write("notes.json", "not read");
  auto result = UpgradeSetFile::LoadFolder(folder.Path());
  ASSERT_TRUE(result.sets) << result.error;
  ASSERT_EQ(result.sets->size(), 2u);
  EXPECT_EQ((*result.sets)[0].Level, 2);
  EXPECT_EQ((*result.sets)[1].Level, 10);

  // The name differs from level-2.json, so both files exist, yet both numbers read as 2.
  folder.Write("level-02.json", R"({"upgrades": []})");
  result = UpgradeSetFile::LoadFolder(folder.Path());
  EXPECT_FALSE(result.sets);
  EXPECT_NE(result.error.find("level 2 already comes from"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace game
