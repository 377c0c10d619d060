#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/LevelCatalog.h"
#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"
#include "game/core/Enums.h"
#include "support/TestFolder.h"

namespace game {
namespace {

// Every place the game reads JSON from: a file (level, level order, balance, upgrade set)
// or a remote value's JSON text, each with a value standing in one of its fields.
struct Place {
  const char* name;
  bool wholeNumber;
  std::string where;  // the file or remote key the message names
  std::string field;
  // The message for the JSON text of that one field's value ("" when nothing failed).
  std::function<std::string(const std::string&)> read;
};

std::vector<Place> EntryPoints(test::TestFolder& folder) {
  const auto levelErrors = [](const std::string& text) {
    std::vector<std::string> errors;
    std::string error;
    auto json = ParseJsonText(text, "level-1.json", error);
    if (!json) return error;
    if (auto level = ParseLevel(*json, "level-1.json", errors)) LevelLoader::Check(*level, errors);
    return errors.empty() ? std::string() : errors[0];
  };
  const auto remoteBalance = [](const char* key, const std::string& text) {
    GameDataManager data;
    const BalanceValues before = data.Values();
    engine::LogCapture log;
    data.ReadRemoteConfigs(engine::RemoteConfig(
        std::make_shared<engine::InMemoryRemoteConfig>(engine::InMemoryRemoteConfig{{key, text}})));
    EXPECT_EQ(data.Values(), before);  // the configured value stays
    EXPECT_EQ(log.Lines().size(), 1u);
    return log.Lines().empty() ? std::string() : log.Lines()[0].text;
  };
  return {
      {"balance whole number", true, "balance.json", "field playerStartMoney",
       [](const std::string& n) {
         return BalanceFile::Parse(R"({"playerStartMoney": )" + n + "}", "balance.json").error;
       }},
      {"balance float", false, "balance.json", "field unlockWait",
       [](const std::string& n) {
         return BalanceFile::Parse(R"({"unlockWait": )" + n + "}", "balance.json").error;
       }},
      {"balance table", true, "balance.json",
       "field levelRopeCostsEntriesHolder.ropeCostsEntries[0].ropeCosts[1]",
       [](const std::string& n) {
         return BalanceFile::Parse(R"({"levelRopeCostsEntriesHolder": {"ropeCostsEntries": [
                  {"level": 1, "ropeCosts": [5, )" +
                                       n + "]}]}}",
                                   "balance.json")
             .error;
       }},
      {"level order", true, "levels.json", "levels[0].LevelID",
       [=, &folder](const std::string& n) {
         folder.Write("levels/levels.json", R"({"levels": [{"LevelID": )" + n +
                                                R"(, "LevelName": "One", "file": "one.json"}]})");
         std::vector<std::string> errors;
         EXPECT_FALSE(LevelCatalog::Load(folder.Path(), errors));
         return errors.empty() ? std::string() : errors[0];
       }},
      {"level whole number", true, "level-1.json", "upgradesLevel",
       [=, &folder](const std::string& n) {
         return levelErrors(R"({"name": "x", "upgradesLevel": )" + n +
                            R"(, "floor": {"size": [4, 4]}, "player": {"position": [0, 0]}})");
       }},
      {"level position", false, "level-1.json", "player.position[0]",
       [=, &folder](const std::string& n) {
         return levelErrors(R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [)" +
                            n + ", 0]}}");
       }},
      {"prefab field", true, "level-1.json", "objects[0].fields.pieces",
       [=, &folder](const std::string& n) {
         return levelErrors(
             R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
             "objects": [{"prefab": "MoneyBox", "position": [0, 0], "fields": {"pieces": )" +
             n + "}}]}");
       }},
      {"upgrade set level", true, "level-1.json", "field upgrades[0].startingLevel",
       [](const std::string& n) {
         return UpgradeSetFile::Parse(
                    R"({"upgrades": [{"upgradeType": "PlayerCapacity", "startingLevel": )" + n +
                        "}]}",
                    1, "level-1.json")
             .error;
       }},
      {"upgrade set value", false, "level-1.json", "field upgrades[0].upgradeValues[0]",
       [](const std::string& n) {
         return UpgradeSetFile::Parse(
                    R"({"upgrades": [{"upgradeType": "PlayerCapacity", "upgradeValues": [)" + n +
                        "]}]}",
                    1, "level-1.json")
             .error;
       }},
      {"remote balance table", true, "\"rope_costs\"", "ropeCostsEntries[0].level",
       [=, &folder](const std::string& n) {
         return remoteBalance("rope_costs", R"({"ropeCostsEntries": [{"level": )" + n + "}]}");
       }},
      {"remote offer", false, "\"model_power_up_data\"", "powerUpDuration",
       [=, &folder](const std::string& n) {
         return remoteBalance("model_power_up_data", R"({"powerUpDuration": )" + n + "}");
       }},
      {"remote upgrade data", false, "\"level1_upgrades_data\"",
       "UpgradeDataEntries[0].UpgradeData.upgradeValues[0]",
       [](const std::string& n) {
         GameUpgradesManager manager;
         auto capacity = std::make_shared<Upgrade>();
         capacity->upgradeValues = {3, 4};
         manager.levelsAndUpgrades = {{1, {capacity}}};
         engine::LogCapture log;
         manager.ReadRemoteUpgradeData(
             engine::RemoteConfig(
                 std::make_shared<engine::InMemoryRemoteConfig>(engine::InMemoryRemoteConfig{
                     {"level1_upgrades_data",
                      R"({"UpgradeDataEntries": [{"UpgradeType": "PlayerCapacity",
                      "UpgradeData": {"upgradeValues": [)" +
                          n + "]}}]}"}})),
             true);
         EXPECT_EQ(capacity->upgradeValues, (std::vector<float>{3, 4}));
         EXPECT_EQ(log.Lines().size(), 1u);
         return log.Lines().empty() ? std::string() : log.Lines()[0].text;
       }},
  };
}

// Every place the game reads JSON from, each fed numbers that fit no field: the game never
// aborts, and every message names where the number stands (file or remote key) and the field.
TEST(JsonReader, NumbersThatDoNotFitFailCleanlyWithFileAndFieldEverywhere) {
  struct Number {
    std::string text;
    bool fitsFloat;  // a finite float: only whole-number fields refuse it
  };
  const std::vector<Number> numbers = {
      {"1e999", false}, {"-1e999", false},    {std::string(400, '9'), false},
      {"1e300", false}, {"4294967298", true}, {"-2147483649", true},
  };
  test::TestFolder folder;
  const std::vector<Place> places = EntryPoints(folder);
  for (const Number& number : numbers) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(place.name) + " <- " + number.text.substr(0, 20));
      if (!place.wholeNumber && number.fitsFloat) continue;  // a float field takes it
      const std::string message = place.read(number.text);
      EXPECT_NE(message.find(place.where), std::string::npos) << message;
      EXPECT_NE(message.find(place.field + ": "), std::string::npos) << message;
      EXPECT_NE(message.find("out of range"), std::string::npos) << message;
    }
  }
}

// A value nested 200 000 deep used to overflow the stack when the parsed tree was copied
// (a level's prefab fields, a remote table). Every place refuses it while parsing, with
// the file or remote key, the field it stands in and its line and column.
TEST(JsonReader, NestingTooDeepFailsCleanlyWithFileFieldAndPlaceEverywhere) {
  constexpr std::size_t kDeep = 200000;
  const std::string deep = std::string(kDeep, '[') + std::string(kDeep, ']');
  test::TestFolder folder;
  std::vector<Place> places = EntryPoints(folder);
  places.push_back(
      {"remote config file", false, "remote.json", "rate_us_level", [&](const std::string& value) {
         engine::LogCapture log;
         const engine::JsonFileRemoteConfig remote(
             folder.Write("remote.json", "{\"rate_us_level\": " + value + "}"));
         EXPECT_FALSE(remote.Loaded());
         EXPECT_EQ(log.Lines().size(), 1u);
         return log.Lines().empty() ? std::string() : log.Lines()[0].text;
       }});
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const std::string message = place.read(deep);
    EXPECT_NE(message.find(place.where), std::string::npos) << message;
    EXPECT_NE(message.find(place.field + "[0][0]"), std::string::npos) << message;
    EXPECT_NE(message.find(": nested deeper than 64 levels of arrays and objects (line "),
              std::string::npos)
        << message;
  }
}

struct Garment {
  Pools::Types clothType = Pools::Types::Tshirt;
  std::vector<Pools::RopeColorType> colours;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("clothType", self.clothType, kRequired, FieldNoun{"ClothType"});
    visit("colours", self.colours);
  }
};

// The game's enumerations are the reader's named values: read by exact name, written by
// name, and a wrong name says what kind of name was expected.
TEST(JsonReader, EnumerationsReadAndWriteByName) {
  Garment garment;
  garment.colours = {Pools::RopeColorType::Red, Pools::RopeColorType::Blue};
  const std::string text = ToPrettyJson(garment);
  Garment back;
  back.colours.clear();
  ASSERT_EQ(ParseJsonRecord(text, {.rejectUnknownKeys = true}, back), "");
  EXPECT_EQ(ToPrettyJson(back), text);
  EXPECT_EQ(back.colours, garment.colours);

  EXPECT_EQ(ParseJsonRecord(R"({"clothType": "tshirt"})", {}, back),
            "clothType: \"tshirt\" is not a ClothType name");
  EXPECT_EQ(ParseJsonRecord(R"({"clothType": "Tshirt", "colours": ["Red", 2]})", {}, back),
            "colours[1]: expected a name, got the number 2");
}

}  // namespace
}  // namespace game
