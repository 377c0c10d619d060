#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

using nlohmann::json;

// A default-built RemoteConfig has no source at all. The getters must still be callable and hand
// back exactly what was passed in, and Has stays false even for a key whose default is true.
TEST(RemoteConfig, WithoutASourceEveryGetterAnswersItsDefault) {
  const RemoteConfig none;
  EXPECT_EQ(none.Get("rope_costs"), "");
  EXPECT_EQ(none.GetInt("rate_us_level", 7), 7);
  EXPECT_FLOAT_EQ(none.GetFloat("inter_ad_gap", 30.5f), 30.5f);
  EXPECT_TRUE(none.GetBool("save_rope_statue", true));
  EXPECT_FALSE(none.Has("save_rope_statue"));
}

// What each typed getter makes of each kind of stored value. A value of the wrong kind
// answers the default and writes one line naming the key.
TEST(RemoteConfig, TypedGettersReadTheirKindAndRefuseOthers) {
  struct Case {
    json stored;
    int asInt;      // default -1
    float asFloat;  // default -1
    int asBool;     // default false; -1 = default taken
  };
  // A whole number stored as 3.0 reads as int 3, while 2.5 is refused rather than cut to 2. Text
  // is parsed the same way, so "12" gives 12. 5000000000 is too large for a 32-bit int but reads
  // as a float.
  const Case cases[] = {
      {12, 12, 12.f, -1},           {3.0, 3, 3.f, -1},
      {2.5, -1, 2.5f, -1},          {"12", 12, 12.f, -1},
      {"2.5", -1, 2.5f, -1},        {"abc", -1, -1.f, -1},
      {true, -1, -1.f, 1},          {"false", -1, -1.f, 0},
      {5000000000LL, -1, 5e9f, -1}, {json::array({1}), -1, -1.f, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    const RemoteConfig remote(
        std::make_shared<InMemoryRemoteConfig>(InMemoryRemoteConfig{{"k", c.stored}}));
    LogCapture log;
    EXPECT_EQ(remote.GetInt("k", -1), c.asInt);
    EXPECT_FLOAT_EQ(remote.GetFloat("k", -1.f), c.asFloat);
    const bool b = remote.GetBool("k", false);
    // A stored false and a refused value both come back as false here; the count of log lines
    // below tells them apart.
    EXPECT_EQ(b, c.asBool == 1);
    // Adds one for each getter that fell back: 12 gives 1 (bool only), 5000000000 gives 2 (int and
    // bool), "abc" gives 3. This works only while no case stores a real -1.
    const int refusals = (c.asInt == -1) + (c.asFloat == -1.f) + (c.asBool == -1);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), refusals);
    for (const auto& line : log.Texts()) EXPECT_NE(line.find("\"k\""), std::string::npos) << line;
  }
}

TEST(RemoteConfig, GetGivesTextAndReserialisesEmbeddedTables) {
  const json table = {{"ropeCostsEntries", json::array({{{"level", 1}, {"ropeCosts", {5, 7}}}})}};
  const RemoteConfig remote(std::make_shared<InMemoryRemoteConfig>(
      InMemoryRemoteConfig{{"text", "5,,7,"}, {"number", 2.5}, {"flag", true}, {"table", table}}));
  EXPECT_EQ(remote.Get("text"), "5,,7,");
  EXPECT_EQ(remote.Get("number"), "2.5");
  EXPECT_EQ(remote.Get("flag"), "true");
  // Compared after parsing, so the check depends on the content of the table and not on spacing or
  // key order in the text.
  EXPECT_EQ(json::parse(remote.Get("table")), table);
  EXPECT_EQ(remote.Get("absent", "fallback"), "fallback");
}

TEST(JsonFileRemoteConfig, LoadsAFileOfKeysAndValues) {
  test::TestFolder folder;
  const auto file = folder.Write("remote.json", R"({"rate_us_level": 3, "rope_costs": "{}",
      "embedded": {"a": [1, 2]}, "nothing": null})");
  auto source = std::make_shared<JsonFileRemoteConfig>(file);
  ASSERT_TRUE(source->Loaded()) << source->Error();
  const RemoteConfig remote(source);
  EXPECT_EQ(remote.GetInt("rate_us_level", 0), 3);
  EXPECT_EQ(remote.Get("rope_costs"), "{}");
  EXPECT_EQ(json::parse(remote.Get("embedded")), json::parse(R"({"a": [1, 2]})"));
  // A key whose value is null counts as absent, so its default would apply.
  EXPECT_FALSE(remote.Has("nothing"));
}

TEST(JsonFileRemoteConfig, ABadFileIsReportedOnceAndEveryDefaultHolds) {
  test::TestFolder folder;
  std::string everyKeyHuge = "{";
  for (int i = 0; i < 65; ++i) everyKeyHuge += "\"k" + std::to_string(i) + "\": 1e999, ";
  everyKeyHuge += "\"rate_us_level\": 3}";
  struct Case {
    std::string name;
    std::string text;  // empty: the file is not written
    std::string why;
  };
  const Case cases[] = {
      {"broken.json", "{\"rate_us_level\": 3,\n \"x\": }", "not valid JSON (line 2)"},
      {"array.json", "[1, 2]", "expected one JSON object"},
      {"huge-array.json", "[1e999]", "a number that does not fit (1e999)"},
      {"huge-everywhere.json", everyKeyHuge, "more than 64 numbers that do not fit"},
      {"missing.json", "", "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = c.text.empty() ? folder.Path() / c.name : folder.Write(c.name, c.text);
    LogCapture log;
    auto source = std::make_shared<JsonFileRemoteConfig>(file);
    EXPECT_FALSE(source->Loaded());
    EXPECT_NE(source->Error().find(c.why), std::string::npos) << source->Error();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, spdlog::level::err);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_EQ(RemoteConfig(source).GetInt("rate_us_level", 9), 9);
  }
}

// A remote configuration is a small regular file. A FIFO nobody writes would hold the boot
// for ever (where not even SIGTERM ends it), a device such as /dev/zero would fill the memory:
// each is refused at once, without reading, with the file and why, and every default holds.
TEST(JsonFileRemoteConfig, WhatIsNotASmallRegularFileIsRefusedWithoutReadingIt) {
  test::TestFolder folder;
  const auto fifo = folder.Path() / "remote.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: larger than the bound without 17 MiB on the disk.
  const auto huge = folder.Write("huge.json", "{}");
  std::filesystem::resize_file(huge, (std::size_t{16} << 20) + 1);
  struct Case {
    std::filesystem::path file;
    std::string why;
  };
  const Case cases[] = {
      {fifo, "is a FIFO, not a regular file"},
      {"/dev/zero", "is a character device, not a regular file"},
      {folder.Path(), "is a folder, not a regular file"},
      {huge, "holds more than 16 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LogCapture log;
    auto source = std::make_shared<JsonFileRemoteConfig>(c.file);
    EXPECT_FALSE(source->Loaded());
    EXPECT_EQ(source->Error(), c.why);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Remote config: " + c.file.string() + ": " + c.why +
                                       "; every value keeps its default");
  }
}

// A number no getter can hold must not stop the game: that key keeps its default, with one
// line naming it, and every other key of the file still counts.
TEST(JsonFileRemoteConfig, ANumberThatDoesNotFitFallsBackForItsKeyOnly) {
  test::TestFolder folder;
  // 400 nines are far above the largest double, about 1.8e308, so this plain run of digits
  // overflows just as 1e999 does.
  const std::string huge(400, '9');
  struct Case {
    std::string name;
    std::string value;  // the JSON text of "rate_us_level"
  };
  const Case cases[] = {
      {"exponent", "1e999"},
      {"negative exponent", "-1e999"},
      {"400 digits", huge},
      {"inside a table", "{\"rows\": [1, " + huge + "]}"},
      {"twice inside a table", "[1e999, 2e999]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file =
        folder.Write("remote.json", "{\"inter_ad_gap\": 45,\n \"rate_us_level\": " + c.value +
                                        ",\n \"unlock_wait\": 0.4}");
    // Declared before the source is built, so the single line naming the key is counted over
    // loading and the three reads of that key together. Two bad numbers in one table still give
    // one line.
    LogCapture log;
    auto source = std::make_shared<JsonFileRemoteConfig>(file);
    EXPECT_TRUE(source->Loaded()) << source->Error();
    const RemoteConfig remote(source);
    EXPECT_EQ(remote.GetInt("rate_us_level", 7), 7);
    EXPECT_FLOAT_EQ(remote.GetFloat("rate_us_level", 1.5f), 1.5f);
    // The key is dropped as a whole: even Get, which needs no number, answers its default, and a
    // table holding one bad number goes with it.
    EXPECT_EQ(remote.Get("rate_us_level", "none"), "none");
    EXPECT_EQ(remote.GetInt("inter_ad_gap", 0), 45);
    EXPECT_FLOAT_EQ(remote.GetFloat("unlock_wait", 0.0f), 0.4f);
    int naming = 0;
    for (const auto& line : log.Texts())
      naming += line.find("\"rate_us_level\"") != std::string::npos;
    EXPECT_EQ(naming, 1);
  }
}

// The same numbers held as text, or as values that made it into a source another way.
TEST(RemoteConfig, NumbersOutOfRangeAnswerTheDefault) {
  const std::string huge(400, '9');
  const json values[] = {"1e999",
                         huge,
                         "-" + huge,
                         json(1e300),
                         json(-1e300),
                         json(18446744073709551615ULL),
                         json(-9223372036854775807LL - 1)};
  for (const json& stored : values) {
    SCOPED_TRACE(stored.dump());
    const RemoteConfig remote(
        std::make_shared<InMemoryRemoteConfig>(InMemoryRemoteConfig{{"k", stored}}));
    LogCapture log;
    EXPECT_EQ(remote.GetInt("k", -1), -1);
    // The two stored integers, 2^64 - 1 and -2^63, are too large for int but within the range of a
    // float, so only the other values must be refused by GetFloat. 1e300 is a valid double yet
    // beyond a float's limit of about 3.4e38.
    if (!stored.is_number_integer()) {
      EXPECT_FLOAT_EQ(remote.GetFloat("k", -1.f), -1.f);
    }
    EXPECT_FALSE(log.Lines().empty());
  }
}

}  // namespace
}  // namespace engine
