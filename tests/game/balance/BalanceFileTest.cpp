/*
 * Checks that the shipped balance data is complete enough to play and that balance JSON is either
 * accepted whole or refused with a precise message. The shipped file goes through Load into
 * GameDataManager, whose per-level lists are then held against each other. The other tests hand
 * short JSON texts to Parse along with a file name, which the error has to repeat. A result is
 * read through its values when they are set and through its error otherwise. The tests share
 * nothing but a constant path, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"

namespace game {
namespace {

// The build has to define this macro as a string, or the file does not compile.
const std::filesystem::path kContent = std::filesystem::path(THREADLINE_SOURCE_DIR) / "content";

TEST(BalanceFile, TheShippedBalanceCoversLevelsOneToThree) {
  auto result = BalanceFile::Load(BalanceFile::PathIn(kContent));
  // Stops the test here, because the next statement dereferences the values; the loader's message
  // is printed as the reason.
  ASSERT_TRUE(result.values) << result.error;
  const GameDataManager data(*result.values);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    const auto ropes = data.GetRopeCostsByLevel(level);
    ASSERT_TRUE(ropes);
    // Costs, refills and revenues must have one entry per rope: adding a fourth price to a level
    // without a fourth refill and revenue fails here.
    EXPECT_EQ(data.GetRopeRefillCostsByLevel(level)->size(), ropes->size());
    EXPECT_EQ(data.GetRopeRevenuesByLevel(level)->size(), ropes->size());
    const auto machines = data.GetSewingMachineCostsByLevel(level);
    ASSERT_TRUE(machines);
    EXPECT_EQ(data.GetSewingMachineValuesByLevel(level)->size(), machines->size());
    // Only the presence of these two is checked, not how many entries they hold.
    EXPECT_TRUE(data.GetModelUnlockCostsByLevel(level));
    EXPECT_TRUE(data.GetManagerDemandAmountsByLevel(level));
  }
  // A lower bound, so content for further levels can be added without touching this test.
  EXPECT_GE(data.materialsForLevel().size(), 3u);
  EXPECT_GE(data.MoneyRewardByLevel().size(), 3u);
  // A fresh game can open the first machine, roller and model of level 1.
  EXPECT_GE(data.PlayerStartMoney(), data.GetSewingMachineCostsByLevel(1)->at(0) +
                                         data.GetRopeCostsByLevel(1)->at(0) +
                                         data.GetModelUnlockCostsByLevel(1)->at(0));
}

TEST(BalanceFile, ABadFileNamesTheFileTheFieldAndWhy) {
  struct Case {
    const char* text;
    const char* message;
  };
  // List positions in the messages count from zero: of the two rope entries, the second has the
  // level 1.5 and is reported as [1]. Keys must match exactly, down to the case, so
  // powerupDuration is unknown beside powerUpDuration. The advertisement key begins with a dotless
  // ı; the plain i is refused, with the right spelling suggested.
  const Case cases[] = {
      {R"({"playerStartMoney": "lots"})",
       "b.json: field playerStartMoney: expected a whole number, got the text \"lots\""},
      {R"({"levelRopeCostsEntriesHolder": {"ropeCostsEntries": [{"level": 1}, {"level": 1.5}]}})",
       "b.json: field levelRopeCostsEntriesHolder.ropeCostsEntries[1].level: expected a whole "
       "number, got the number 1.5"},
      {R"({"modelPowerUpData": {"powerUpDuration": 4, "powerupDuration": 5}})",
       "b.json: field modelPowerUpData.powerupDuration: unknown field"},
      {R"({"advertisementSettings": {"interstitialAdShowingGap": 5}})",
       "did you mean \"ınterstitialAdShowingGap\""},
      {R"({"unlockWait": 0.5,})", "b.json: not valid JSON"},
      {"[]", "b.json: expected an object, got an array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = BalanceFile::Parse(c.text, "b.json");
    EXPECT_FALSE(result.values);
    // Looks for a fragment, so a case can leave out the parts of the message it does not pin down,
    // as the suggestion and the JSON syntax cases do.
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
  // A file that cannot be opened comes back as an error naming its path, in the same result as a
  // parse error.
  EXPECT_NE(BalanceFile::Load("/nonexistent/balance.json").error.find("/nonexistent/balance.json"),
            std::string::npos);
}

// Well-typed values the game cannot play with: a pad that can never be paid (a negative
// price also breaks the pad's clamps), negative start money, ads without a gap between them.
TEST(BalanceFile, ValuesTheGameCannotPlayWithAreRefused) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The stats room entry has no roomCost at all: it reads as 0 and is refused like a written 0. In
  // [50, 0] the first price passes and the second is the one named, as [1]. The last two messages
  // stop before the offending number, so its formatting is left open.
  const Case cases[] = {
      {R"({"levelSewingMachineCostsEntriesHolder": {"sewingMachineCostsEntries":
            [{"level": 1, "sewingMachineCosts": [50, 0]}]}})",
       "b.json: field levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries[0]."
       "sewingMachineCosts[1]: a price must be at least 1, not 0"},
      {R"({"levelModelUnlockCostEntriesHolder": {"modelUnlockCostsEntries":
            [{"level": 1, "modelUnlockCosts": [25]}, {"level": 2, "modelUnlockCosts": [-40]}]}})",
       "b.json: field levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries[1]."
       "modelUnlockCosts[0]: a price must be at least 1, not -40"},
      {R"({"levelRopeCostsEntriesHolder": {"ropeCostsEntries": [{"level": 1, "ropeCosts": [-1]}]}})",
       "b.json: field levelRopeCostsEntriesHolder.ropeCostsEntries[0].ropeCosts[0]: a price must "
       "be at least 1, not -1"},
      {R"({"levelHRRoomCostsEntriesHolder": {"roomCostsEntries": [{"level": 1, "roomCost": 0}]}})",
       "b.json: field levelHRRoomCostsEntriesHolder.roomCostsEntries[0].roomCost: a price must be "
       "at least 1, not 0"},
      {R"({"levelStatsRoomCostsEntriesHolder": {"roomCostsEntries": [{"level": 3}]}})",
       "b.json: field levelStatsRoomCostsEntriesHolder.roomCostsEntries[0].roomCost: a price "
       "must be at least 1, not 0"},
      {R"({"playerStartMoney": -100})",
       "b.json: field playerStartMoney: must be 0 or more, not -100"},
      {R"({"advertisementSettings": {"ınterstitialAdShowingGap": 0}})",
       "b.json: field advertisementSettings.ınterstitialAdShowingGap: a gap between ads must be "
       "above 0 and at most 86400 seconds, not 0"},
      {R"({"advertisementSettings": {"rewardedAdShowingGap": -5}})",
       "b.json: field advertisementSettings.rewardedAdShowingGap: a gap between ads must be "
       "above 0"},
      {R"({"advertisementSettings": {"ıdleInterstitialAdShowingGap": 1e9}})",
       "b.json: field advertisementSettings.ıdleInterstitialAdShowingGap: a gap between ads "
       "must be above 0 and at most 86400 seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = BalanceFile::Parse(c.text, "b.json");
    // One bad field withholds all the values, so a caller cannot end up with a half-read balance.
    EXPECT_FALSE(result.values);
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
  // Refunds, revenues and values are no pad prices: 0 is a designer's choice there.
  EXPECT_TRUE(BalanceFile::Parse(R"({"levelRopeCostsEntriesHolder": {"ropeCostsEntries":
      [{"level": 1, "ropeCosts": [25], "ropeRefillCosts": [0], "ropeRevenues": [0]}]},
      "playerStartMoney": 0})",
                                 "b.json")
                  .values);
}

TEST(BalanceFile, AbsentKeysKeepTheirBuiltInDefaults) {
  const auto result = BalanceFile::Parse(R"({"playerStartMoney": 10})", "b.json");
  ASSERT_TRUE(result.values) << result.error;
  // Starts from the struct's own defaults and changes the one key given, so editing a default
  // needs no change here.
  BalanceValues expected;
  expected.playerStartMoney = 10;
  EXPECT_EQ(*result.values, expected);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// 4294967298 is 2^32 + 2: cut down to 32 bits it would pass as a believable 2, so the range has to
// be checked before the number is narrowed.
TEST(BalanceFile, EveryBadFieldIsNamedOneALine) {
  const auto result = BalanceFile::Parse(
      R"({"playerStartMoney": 4294967298, "unlockWait": "soon", "modelPowerUpData": {"isOn": true}})",
      "b.json");
  EXPECT_FALSE(result.values);
  // Compares the whole text, unlike the fragment checks above: this pins the order of the
  // messages, the single line break between them and the lack of one at the end. It also shows
  // that parsing goes on past the first bad field.
  EXPECT_EQ(result.error,
            "b.json: field playerStartMoney: the number 4294967298 is out of range (a whole number "
            "from -2147483648 to 2147483647)\n"
            "b.json: field unlockWait: expected a number, got the text \"soon\"\n"
            "b.json: field modelPowerUpData.isOn: unknown field");
}

}  // namespace
}  // namespace game
