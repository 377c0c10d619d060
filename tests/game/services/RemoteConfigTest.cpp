/*
 * Checks what the remote configuration's getters answer from stored JSON values, and the sources
 * behind them, one filled in memory and one read from a file. A getter looks its key up in the
 * source, converts the value if its kind allows and otherwise answers the caller's default. The
 * tests therefore pass defaults that differ from the stored values, so that the two can be told
 * apart. A file that cannot be used leaves a source without values, and the getters go on with
 * their defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/InMemoryRemoteConfig.h"
#include "game/services/JsonFileRemoteConfig.h"
#include "game/services/RemoteConfig.h"
#include "support/TestFolder.h"

namespace game {
namespace {

using nlohmann::json;

// The defaults are neither zero nor false, so a getter answering its type's empty value instead
// would be noticed.
TEST(RemoteConfig, WithoutASourceEveryGetterAnswersItsDefault) {
  const RemoteConfig none;
  EXPECT_EQ(none.Get("rope_costs"), "");
  EXPECT_EQ(none.GetInt("rate_us_level", 7), 7);
  EXPECT_FLOAT_EQ(none.GetFloat("inter_ad_gap", 30.5f), 30.5f);
  EXPECT_TRUE(none.GetBool("save_rope_statue", true));
  EXPECT_FALSE(none.Has("save_rope_statue"));
}

TEST(RemoteConfig, RunningGameUsesTheInstalledSource) {
  {
    // The source is installed only while `scoped` lives. The same call answers the stored 0.25
    // inside the block and its default 0.5 after it.
    ScopedRemoteConfigSource scoped(
        std::make_shared<InMemoryRemoteConfig>(InMemoryRemoteConfig{{"unlock_wait", 0.25}}));
    EXPECT_FLOAT_EQ(RemoteConfig::GetInstance().GetFloat("unlock_wait", 0.5f), 0.25f);
  }
  EXPECT_FLOAT_EQ(RemoteConfig::GetInstance().GetFloat("unlock_wait", 0.5f), 0.5f);
}

// What each typed getter makes of each kind of stored value. A value of the wrong kind
// answers the default and writes one line naming the key.
TEST(RemoteConfig, TypedGettersReadTheirKindAndRefuseOthers) {
  // In the expectations -1 also means "refused", so no case may store a real -1.
  struct Case {
    json stored;
    int asInt;      // default -1
    float asFloat;  // default -1
    int asBool;     // default false; -1 = default taken
  };
  // A whole 3.0 is accepted as an int, but 2.5 is refused rather than rounded. 5000000000 is above
  // the largest 32-bit int, 2147483647, so only the float getter takes it. Numbers and booleans
  // written as text are read like the real ones.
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
    engine::LogCapture log;
    EXPECT_EQ(remote.GetInt("k", -1), c.asInt);
    EXPECT_FLOAT_EQ(remote.GetFloat("k", -1.f), c.asFloat);
    const bool b = remote.GetBool("k", false);
    // A stored false and a refusal both give false here; only the line count below tells them
    // apart.
    EXPECT_EQ(b, c.asBool == 1);
    // One line is due for each refusing getter: 12 gives 0 + 0 + 1 = 1, the text "false" gives 1 +
    // 1 + 0 = 2 and the array gives 3.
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
  // Compared as parsed JSON, so spacing and key order in the text do not matter.
  EXPECT_EQ(json::parse(remote.Get("table")), table);
  EXPECT_EQ(remote.Get("absent", "fallback"), "fallback");
}

// An object stored as text and one embedded directly both come back from Get as text to parse. A
// key whose value is null counts as absent.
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
  EXPECT_FALSE(remote.Has("nothing"));
}

TEST(JsonFileRemoteConfig, ABadFileIsReportedOnceAndEveryDefaultHolds) {
  test::TestFolder folder;
  struct Case {
    std::string name;
    std::string text;  // empty: the file is not written
    std::string why;
  };
  const Case cases[] = {
      {"broken.json", "{\"rate_us_level\": 3,\n \"x\": }", "not valid JSON (line 2)"},
      {"array.json", "[1, 2]", "expected one JSON object"},
      {"missing.json", "", "cannot open it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = c.text.empty() ? folder.Path() / c.name : folder.Write(c.name, c.text);
    engine::LogCapture log;
    auto source = std::make_shared<JsonFileRemoteConfig>(file);
    EXPECT_FALSE(source->Loaded());
    EXPECT_NE(source->Error().find(c.why), std::string::npos) << source->Error();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, spdlog::level::err);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);
    // The default is 9 while broken.json holds a readable 3 before its error, so this also shows
    // that no part of a broken file is kept.
    EXPECT_EQ(RemoteConfig(source).GetInt("rate_us_level", 9), 9);
  }
}

}  // namespace
}  // namespace game
