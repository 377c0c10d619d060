// What a level's boss office must be to load: mission ids 0, 1, 2 … without gaps, no more
// missions than the HUD has widgets, names it opens and closes that the level places, and a
// demand entry of the balance for its level with an amount for every mission. A remote demand
// table that leaves a mission without one is kept out, for its key alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "game/balance/BossDemands.h"
#include "game/balance/GameDataManager.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {
namespace {

// The first error of reading `office` as objects[1] of a level that also places "Bonus".
std::string OfficeError(const std::string& office) {
  // Errors from both the parsing and the reading below land in this one list, in the order they
  // are found.
  std::vector<std::string> errors;
  FieldErrors f("level-2.json", errors);
  LevelDefinition level;
  level.file = "level-2.json";
  // The decoration takes index 0, so the office's errors name objects[1], and it makes "Bonus" a
  // placed name that openOnComplete can refer to. Nothing places "Barrier".
  level.objects.push_back(
      ParsePlacement(nlohmann::json::parse(R"({"prefab": "Decoration", "name": "Bonus",
                                              "position": [0, 0]})"),
                     "objects[0]", f));
  level.objects.push_back(ParsePlacement(nlohmann::json::parse(office), "objects[1]", f));
  // The reader gets the level as well, because the office's open and close names are checked
  // against the objects placed in it.
  PrefabLibrary::Game().Read(level.objects[1], 2, f, &level);
  // Only the first error counts, so a case with several faults also fixes which one is reported
  // first.
  return errors.empty() ? std::string() : errors.front();
}

TEST(BossOfficeContent, ABadOfficeFailsAtLoadNamingTheFieldAndWhy) {
  struct Case {
    const char* fields;
    const char* error;  // the start of the first error; empty: it loads
  };
  // Ids may be left out or listed in reverse; a gap or a repeat is blamed on the mission at index
  // 1. Missions may be absent when "boss" is false, while an empty field object fails for lacking
  // them.
  const Case cases[] = {
      {R"({"missions": [{"clothType": "Tshirt"}, {"clothType": "Pant"}], "openOnComplete": ["Bonus"]})",
       ""},
      {R"({"missions": [{"id": 1}, {"id": 0}]})", ""},
      {R"({"boss": false})", ""},
      {R"({"missions": [{"id": 0}, {"id": 2}]})",
       "level-2.json: objects[1].fields.missions[1].id: mission ids must run 0, 1, 2 … once each, "
       "without gaps: got [0, 2]"},
      {R"({"missions": [{"id": 0}, {"id": 0}]})",
       "level-2.json: objects[1].fields.missions[1].id: mission ids must run 0, 1, 2"},
      {R"({"size": [12, 6], "missions": [{}, {}, {}, {}, {}]})",
       "level-2.json: objects[1].fields.missions: 5 missions, but the HUD shows at most 4"},
      {R"({"missions": [{}], "closeOnComplete": ["Barrier"]})",
       "level-2.json: objects[1].fields.closeOnComplete[0]: \"Barrier\" names no placed object"},
      {R"({"missions": [{}], "bossStartState": "Dancing"})",
       "level-2.json: objects[1].fields.bossStartState:"},
      {R"({})", "level-2.json: objects[1].fields.missions: missing"},
  };
  for (const Case& c : cases) {
    // The case's text is spliced in as the value of "fields", so it has to be a complete JSON
    // object, braces included.
    const std::string error = OfficeError(
        std::string(R"({"prefab": "BossOffice", "position": [0, 0], "fields": )") + c.fields + "}");
    // An empty expectation needs its own exact comparison: each string starts with the empty
    // string, so the prefix check below would accept an unexpected error.
    if (std::string(c.error).empty())
      EXPECT_EQ(error, "") << c.fields;
    else
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.fields << "\n  got: " << error;
  }
}

// Sets the demand table alone; the other balance values keep their defaults.
BalanceValues WithDemands(std::vector<LevelManagerDemandAmountsEntry> entries) {
  BalanceValues v;
  v.levelManagerDemandAmountsEntriesHolder.managerDemandAmountsEntries = std::move(entries);
  return v;
}

TEST(BossOfficeContent, EveryMissionNeedsAnAmountOfOneOrMoreForItsLevel) {
  // Each need gives a level, its number of missions and the place that the error quotes.
  const std::vector<BossDemandNeed> needs = {{2, 2, "level-2.json: objects[17].fields.missions"},
                                             {3, 3, "level-3.json: objects[24].fields.missions"}};
  struct Case {
    std::vector<LevelManagerDemandAmountsEntry> entries;
    const char* error;  // the first error, field then why; empty: every mission has one
  };
  // Spare amounts are accepted, as with three for level 2's two missions. In {6, 0} the count is
  // enough, so the error points at the amount itself, index 1.
  const Case cases[] = {
      {{{2, {6, 8}}, {3, {8, 10, 10}}}, ""},
      {{{2, {6, 8, 9}}, {3, {8, 10, 10, 4}}}, ""},
      {{{2, {6, 8}}},
       "managerDemandAmountsEntries: no entry for level 3, whose boss office (level-3.json: "
       "objects[24].fields.missions) sets 3 missions"},
      {{{2, {6}}, {3, {8, 10, 10}}},
       "managerDemandAmountsEntries[0].managerDemandAmounts: 1 amounts for level 2, whose boss "
       "office (level-2.json: objects[17].fields.missions) sets 2 missions"},
      {{{2, {6, 0}}, {3, {8, 10, 10}}},
       "managerDemandAmountsEntries[0].managerDemandAmounts[1]: 0 clothes: a mission wants at "
       "least 1"},
      // The first entry of a level is the one a box reads.
      {{{2, {6}}, {2, {6, 8}}, {3, {8, 10, 10}}},
       "managerDemandAmountsEntries[0].managerDemandAmounts: 1 amounts for level 2"},
  };
  for (const Case& c : cases) {
    // A new collector for each case, so one case's errors cannot show up in the next.
    FieldErrors errors("balance.json");
    CheckBossDemands(WithDemands(c.entries), needs, errors);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(errors.Ok()) << errors.First();
      continue;
    }
    // ASSERT leaves the test here, since front() below must not be called on an empty list.
    ASSERT_FALSE(errors.Ok()) << c.error;
    // Field and reason are joined without the file name, which is why the expected texts begin at
    // the field.
    const std::string first = errors.Errors().front().field + ": " + errors.Errors().front().why;
    EXPECT_EQ(first.rfind(c.error, 0), 0u) << first;
  }
}

TEST(BossOfficeContent, ARemoteDemandTableThatDoesNotFitKeepsTheConfiguredOneForItsKeyAlone) {
  // These amounts differ from the remote ones, so the result shows which table is in force.
  const BalanceValues configured = WithDemands({{2, {6, 8}}});
  struct Case {
    const char* remote;
    std::vector<int> level2;  // the amounts afterwards
    bool logged;
  };
  // A table is taken or refused as a whole: [3, -1] leaves {6, 8}, not {3, 8}, although its first
  // amount is valid.
  const Case cases[] = {
      {R"({"managerDemandAmountsEntries": [{"level": 2, "managerDemandAmounts": [3, 4]}]})",
       {3, 4},
       false},
      {R"({"managerDemandAmountsEntries": [{"level": 2, "managerDemandAmounts": [3]}]})",
       {6, 8},
       true},
      {R"({"managerDemandAmountsEntries": [{"level": 3, "managerDemandAmounts": [3, 4]}]})",
       {6, 8},
       true},
      {R"({"managerDemandAmountsEntries": [{"level": 2, "managerDemandAmounts": [3, -1]}]})",
       {6, 8},
       true},
      {R"({"managerDemandAmountsEntries": 7})", {6, 8}, true},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    // Built anew for each case, so a remote table accepted earlier cannot pass for the configured
    // one.
    GameDataManager data(configured);
    // Set before the remote read, which measures the incoming table against these needs.
    data.bossDemandNeeds = {{2, 2, "level-2.json: objects[17].fields.missions"}};
    auto source = std::make_shared<engine::InMemoryRemoteConfig>();
    source->Set("manager_demand_amounts", std::string(c.remote));
    data.ReadRemoteConfigs(engine::RemoteConfig(source));
    EXPECT_EQ(data.GetManagerDemandAmountsByLevel(2), c.level2) << c.remote;
    int lines = 0;
    for (const std::string& line : log.Texts())
      if (line.find("remote \"manager_demand_amounts\" ignored") != std::string::npos) ++lines;
    // Exactly one line for a refused table, so a repeated message fails too, and none for an
    // accepted one.
    EXPECT_EQ(lines, c.logged ? 1 : 0) << c.remote;
  }
}

}  // namespace
}  // namespace game
