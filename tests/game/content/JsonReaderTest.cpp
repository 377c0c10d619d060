/*
 * Feeds JSON text to the readers under test and checks both the value that comes out and the
 * wording of each refusal. It works from the bottom up: ParseJson on raw text, ReadValue on single
 * numbers and on a small record, a round trip through ToPrettyJson and ParseJsonRecord, then the
 * loaders of balance, level, catalogue, upgrade and remote data. Two rules run through the tests:
 * a value that does not fit leaves its target unchanged, and its message carries the path of the
 * field. Targets are therefore filled with known values before a read that should fail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/LevelCatalog.h"
#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"
#include "support/TestFolder.h"

namespace game {
namespace {

// A record for the reader and the writer to work on. The defaults matter: a lenient read that
// lacks share or prices leaves them as they are, while count must be present.
struct Pair {
  int count = 1;
  float share = 0.5f;
  std::vector<int> prices;

  // Self is a template parameter so that one list of fields can serve a const record as well as a
  // mutable one. The order of the visits shows in the results: it is the order of the keys written
  // and of the errors reported.
  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("count", self.count, kRequired);
    visit("share", self.share);
    visit("prices", self.prices);
  }
};

TEST(JsonReader, ANumberBeyondADoubleFailsTheParseNamingItsField) {
  // About 7.8e399 written without an exponent, where a double ends near 1.8e308. It shows that
  // plain digits overflow just as 1e999 does.
  const std::string digits400(400, '7');
  struct Case {
    std::string text;
    std::string field;
    std::size_t line, column;
  };
  const Case cases[] = {
      {"1e999", "", 1, 1},
      {"[1e999]", "[0]", 1, 2},
      {R"({"n": 1e999, "m": 2})", "n", 1, 7},
      {R"({"a": {"b": [1, 2, -1e999]}})", "a.b[2]", 1, 20},
      {"{\"objects\": [{\"x\": 1},\n  {\"position\": [0, " + digits400 + "]}]}",
       "objects[1].position[1]", 2, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const JsonParseResult result = ParseJson(c.text);
    ASSERT_FALSE(result.value);
    EXPECT_TRUE(result.error.numberOutOfRange);
    EXPECT_EQ(result.error.field, c.field);
    EXPECT_EQ(result.error.line, c.line);
    EXPECT_EQ(result.error.column, c.column);
    EXPECT_NE(result.error.why.find("is out of range"), std::string::npos) << result.error.why;
    EXPECT_LT(result.error.why.size(), 80u);  // a 400-digit number is cut short
  }
  // The tree built on the way is the one nlohmann's own parser builds.
  const std::string good = R"({"a": [1, {"b": null, "c": [true, "x", 2.5]}, []], "d": {}})";
  EXPECT_EQ(ParseJson(good).value, nlohmann::json::parse(good));
}

TEST(JsonReader, WholeNumbersMustFitThirtyTwoBitsAndFloatsAFloat) {
  struct Case {
    const char* json;
    bool fitsInt;
    bool fitsFloat;
  };
  // The whole numbers sit on both sides of the 32-bit limits: 2147483647 fits and 2147483648 does
  // not. 3.0 is accepted as whole because it has no fraction. For floats it is the range that
  // counts, not exactness, so even 18446744073709551615 is taken. 3.4e38 lies just under the
  // largest float, about 3.4028e38, and -1e39 lies beyond the lowest.
  const Case cases[] = {
      {"2147483647", true, true},
      {"-2147483648", true, true},
      {"3.0", true, true},
      {"2147483648", false, true},
      {"4294967298", false, true},
      {"-2147483649", false, true},
      {"18446744073709551615", false, true},
      {"-9223372036854775808", false, true},
      {"1e300", false, false},
      {"3.4e38", false, true},
      {"-1e39", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto value = nlohmann::json::parse(c.json);
    // A new collector for each case, since the count of 1 below would otherwise include errors
    // from earlier cases. That count is also checked before the float is read, because the float
    // read adds to the same collector.
    FieldErrors errors("f.json");
    // 7 is none of the numbers in the table, so finding it afterwards proves that a failed read
    // wrote nothing.
    int whole = 7;
    EXPECT_EQ(ReadValue(value, "n", errors, {}, whole), c.fitsInt);
    if (!c.fitsInt) {
      EXPECT_EQ(whole, 7);  // never narrowed: 4294967298 does not become 2
      ASSERT_EQ(errors.Count(), 1u);
      EXPECT_EQ(errors.Errors()[0].field, "n");
      EXPECT_NE(errors.Errors()[0].why.find("out of range"), std::string::npos);
    }
    float number = 7.0f;
    EXPECT_EQ(ReadValue(value, "n", errors, {}, number), c.fitsFloat);
    if (!c.fitsFloat) {
      EXPECT_EQ(number, 7.0f);
    }
  }
}

TEST(JsonReader, CollectsEveryErrorOrStopsAtTheFirst) {
  // Everything wrong at once: count is absent, share is text, two of the three prices are not
  // whole numbers, and two keys are unknown to Pair.
  const auto value = nlohmann::json::parse(
      R"({"share": "half", "prices": [1, 2.5, "x"], "extra": 1, "colour": 2})");
  std::vector<std::string> messages;
  // Given a vector, the collector puts its messages there, each one opened by the source name
  // passed here.
  FieldErrors all("pair.json", messages);
  Pair pair;
  EXPECT_FALSE(ReadValue(value, "", all, {.rejectUnknownKeys = true}, pair));
  // The record's own fields come first, in the order Fields visits them, and the unknown keys
  // follow. Those two come out as colour, then extra, although the text has them the other way
  // round, because nlohmann::json keeps the keys of an object sorted.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "pair.json: count: missing",
                          "pair.json: share: expected a number, got the text \"half\"",
                          "pair.json: prices[1]: expected a whole number, got the number 2.5",
                          "pair.json: prices[2]: expected a whole number, got the text \"x\"",
                          "pair.json: colour: unknown field",
                          "pair.json: extra: unknown field",
                      }));
  EXPECT_EQ(pair.share, 0.5f);  // a record that does not fit is left as it was

  // The same value and options as above, so the single error comes from the mode alone. First()
  // gives the message without the source name in front.
  FieldErrors first("pair.json", ErrorMode::StopAtFirst);
  EXPECT_FALSE(ReadValue(value, "", first, {.rejectUnknownKeys = true}, pair));
  EXPECT_EQ(first.Count(), 1u);
  EXPECT_EQ(first.First(), "count: missing");

  // Remote tables are read leniently: unknown keys are no error.
  FieldErrors lenient("remote");
  EXPECT_TRUE(
      ReadValue(nlohmann::json::parse(R"({"count": 2, "later": true})"), "", lenient, {}, pair));
  EXPECT_EQ(pair.count, 2);
}

TEST(JsonReader, RecordsWriteWhatTheyRead) {
  Pair pair;
  pair.count = 3;
  // 0.2f widened to a double is about 0.200000003. The text expected below has 0.2, so the writer
  // has to print the short form that still reads back as the same float.
  pair.share = 0.2f;
  pair.prices = {5, 10};
  const std::string text = ToPrettyJson(pair);
  EXPECT_EQ(text,
            "{\n    \"count\": 3,\n    \"share\": 0.2,\n    \"prices\": [\n        5,\n"
            "        10\n    ]\n}");
  Pair back;
  // ParseJsonRecord returns its error as text, so an empty string means that the record was read.
  EXPECT_EQ(ParseJsonRecord(text, {.rejectUnknownKeys = true}, back), "");
  // Pair has no equality operator, so the two records are compared through their text.
  EXPECT_EQ(ToPrettyJson(back), text);
}

// Every place the game reads JSON from, each fed numbers that fit no field: the game never
// aborts, and every message names where the number stands (file or remote key) and the field.
TEST(JsonReader, NumbersThatDoNotFitFailCleanlyWithFileAndFieldEverywhere) {
  struct Number {
    std::string text;
    bool fitsFloat;  // a finite float: only whole-number fields refuse it
  };
  // The numbers fail at different depths. 1e999 and the 400 nines are beyond a double and already
  // fail the parse, while 1e300 is a valid double that fails when it is stored in a float or an
  // int. The last two overflow 32 bits but are ordinary floats.
  const std::vector<Number> numbers = {
      {"1e999", false}, {"-1e999", false},    {std::string(400, '9'), false},
      {"1e300", false}, {"4294967298", true}, {"-2147483649", true},
  };
  struct Place {
    const char* name;
    bool wholeNumber;
    std::string where;  // the file or remote key the message names
    std::string field;
    // The message for a text with the number in it ("" when nothing failed).
    std::function<std::string(const std::string&)> read;
  };
  test::TestFolder folder;
  // Takes a text through the parse, ParseLevel and LevelLoader::Check, each step reached only when
  // the one before gave a result. Whichever step refuses the number, its first message is what
  // gets compared.
  const auto levelErrors = [](const std::string& text) {
    std::vector<std::string> errors;
    std::string error;
    auto json = ParseJsonText(text, "level-1.json", error);
    if (!json) return error;
    if (auto level = ParseLevel(*json, "level-1.json", errors)) LevelLoader::Check(*level, errors);
    return errors.empty() ? std::string() : errors[0];
  };
  // Gives a new GameDataManager one remote key. The log capture has to exist before the read,
  // because the refusal is reported as a log line and not as a return value. Exactly one line is
  // expected.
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
  // Each entry splices the number unquoted into otherwise plausible JSON, so that the parser sees
  // a number and not text. The paths follow each reader's own wording: the balance and upgrade set
  // files put "field " before the path, the level and remote readers do not.
  const std::vector<Place> places = {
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
       [&](const std::string& n) {
         // The catalogue is read from disk, so the file is written again for each number. Load
         // gets the root folder and finds levels/levels.json beneath it.
         folder.Write("levels/levels.json", R"({"levels": [{"LevelID": )" + n +
                                                R"(, "LevelName": "One", "file": "one.json"}]})");
         std::vector<std::string> errors;
         EXPECT_FALSE(LevelCatalog::Load(folder.Path(), errors));
         return errors.empty() ? std::string() : errors[0];
       }},
      {"level whole number", true, "level-1.json", "upgradesLevel",
       [&](const std::string& n) {
         return levelErrors(R"({"name": "x", "upgradesLevel": )" + n +
                            R"(, "floor": {"size": [4, 4]}, "player": {"position": [0, 0]}})");
       }},
      {"level position", false, "level-1.json", "player.position[0]",
       [&](const std::string& n) {
         return levelErrors(R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [)" +
                            n + ", 0]}}");
       }},
      {"prefab field", true, "level-1.json", "objects[0].fields.pieces",
       [&](const std::string& n) {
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
       [&](const std::string& n) {
         return remoteBalance("rope_costs", R"({"ropeCostsEntries": [{"level": )" + n + "}]}");
       }},
      {"remote offer", false, "\"model_power_up_data\"", "powerUpDuration",
       [&](const std::string& n) {
         return remoteBalance("model_power_up_data", R"({"powerUpDuration": )" + n + "}");
       }},
      {"remote upgrade data", false, "\"level1_upgrades_data\"",
       "UpgradeDataEntries[0].UpgradeData.upgradeValues[0]",
       [](const std::string& n) {
         GameUpgradesManager manager;
         auto capacity = std::make_shared<Upgrade>();
         // Values to lose: the refused remote list must leave 3 and 4 in place, which is checked
         // after the read.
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
  // Seven places take whole numbers and meet all six numbers; five take floats and meet the four
  // that are no finite float. That makes 7 * 6 + 5 * 4 = 62 reads.
  for (const Number& number : numbers) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(place.name) + " <- " + number.text.substr(0, 20));
      if (!place.wholeNumber && number.fitsFloat) continue;  // a float field takes it
      const std::string message = place.read(number.text);
      EXPECT_NE(message.find(place.where), std::string::npos) << message;
      // The colon pins the end of the path, so a message about something nested deeper in the
      // field would not match.
      EXPECT_NE(message.find(place.field + ": "), std::string::npos) << message;
      EXPECT_NE(message.find("out of range"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace game
