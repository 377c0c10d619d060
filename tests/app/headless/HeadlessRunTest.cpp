// The headless game end to end: scripted walks and level changes through the exit gate,
// checked through what a run leaves behind (the summary line, the saved record, analytics).
#include <gtest/gtest.h>

#include <fstream>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TestFolder.h"

using testsupport::RunThreadline;

namespace {

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// The avatar's final floor position from the summary line.
glm::vec2 Avatar(const std::string& output) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(output, m, std::regex(R"(avatar=(-?[0-9.]+),(-?[0-9.]+)\s*$)")))
      << output;
  return m.empty() ? glm::vec2(0.0f) : glm::vec2(std::stof(m[1]), std::stof(m[2]));
}

std::string Element(const std::string& xml, const std::string& name) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(xml, m, std::regex("<" + name + ">([^<]*)</" + name + ">")))
      << name;
  return m.empty() ? "" : m[1].str();
}

}  // namespace

// A walk's key goes to the game as a pressed key: in a debug run "o" opens level 1's pads.
TEST(HeadlessRun, AWalkKeyPressesADebugKey) {
  test::TestFolder folder;
  const auto script = folder.Write("walk.txt", "t=0.5 key=o\n");
  auto debug = RunThreadline("--headless --debug --frames 60 --walk " + Quoted(script) +
                             " --data-dir " + Quoted(folder.Path() / "data"));
  ASSERT_EQ(debug.exitCode, 0) << debug.output;
  EXPECT_NE(debug.output.find("debug: opened"), std::string::npos) << debug.output;
  EXPECT_EQ(debug.output.find("debug: opened 0 "), std::string::npos) << debug.output;

  auto plain = RunThreadline("--headless --frames 60 --walk " + Quoted(script) + " --data-dir " +
                             Quoted(folder.Path() / "data2"));
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  EXPECT_EQ(plain.output.find("debug: opened"), std::string::npos) << plain.output;
}

TEST(HeadlessRun, AWalkScriptDrivesTheAvatarThroughTheJoystick) {
  test::TestFolder folder;
  // Level 1's avatar starts at (0, -7.5), 5 units per second, in the middle aisle.
  const auto script = folder.Write("walk.txt",
                                   "# up the aisle, then right\n"
                                   "t=0 joystick=0,1\n"
                                   "t=1.1 joystick=1,0\n"
                                   "t=1.6 joystick=0,0\n");
  auto r = RunThreadline("--headless --frames 180 --walk " + Quoted(script) + " --data-dir " +
                         Quoted(folder.Path() / "data"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const glm::vec2 at = Avatar(r.output);
  // The level opens 0.1 s into the run: one second forward, half a second right.
  EXPECT_NEAR(at.y, -7.5f + 5.0f, 0.15f);
  EXPECT_NEAR(at.x, 2.5f, 0.15f);

  auto still =
      RunThreadline("--headless --frames 60 --data-dir " + Quoted(folder.Path() / "data2"));
  ASSERT_EQ(still.exitCode, 0) << still.output;
  EXPECT_EQ(Avatar(still.output), glm::vec2(0.0f, -7.5f));

  const auto bad = folder.Write("bad.txt", "t=0 joystick=0,1\nt=1 joystik=1,0\n");
  auto failed = RunThreadline("--headless --frames 10 --walk " + Quoted(bad) + " --data-dir " +
                              Quoted(folder.Path() / "data3"));
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_NE(
      failed.output.find("bad.txt:2: expected \"t=SECONDS joystick=X,Y\", not \"joystik=1,0\""),
      std::string::npos)
      << failed.output;
}

TEST(HeadlessRun, ThreeLevelChangesThroughTheExitGate) {
  test::TestFolder folder;
  const auto data = folder.Path() / "data";
  auto run = RunThreadline("--headless --frames 900 --next-level 3 --data-dir " + Quoted(data));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("gates=3/3"), std::string::npos) << run.output;

  // Nobody bought anything: the start money of the shipped balance, given once to the fresh
  // game, and the rewards of the three levels paid at their gates, kept from level to level.
  std::ifstream balanceFile(std::string(THREADLINE_SOURCE_DIR) + "/content/balance.json");
  const auto balance = nlohmann::json::parse(balanceFile);
  int money = balance["playerStartMoney"].get<int>();
  for (int level = 0; level < 3; ++level) money += balance["moneyRewardByLevel"][level].get<int>();

  auto show = RunThreadline("save show --data-dir " + Quoted(data));
  ASSERT_EQ(show.exitCode, 0) << show.output;
  EXPECT_EQ(Element(show.output, "levelCounter"), "3");
  EXPECT_EQ(Element(show.output, "currentCurrencyAmount"), std::to_string(money));
  // Levels 2, 3 and 4 played in order; the fourth of the order, 5, comes next.
  EXPECT_NE(
      show.output.find("<completedLevels>\n    <int>2</int>\n    <int>3</int>\n    <int>4</int>\n"),
      std::string::npos)
      << show.output;
  EXPECT_EQ(Element(show.output, "lastLevelID"), "5");

  std::ifstream analytics(data / "analytics.jsonl");
  std::vector<std::string> events;
  for (std::string line; std::getline(analytics, line);) {
    const auto e = nlohmann::json::parse(line);
    events.push_back(e["name"].get<std::string>() + " " + std::to_string(e["level"].get<int>()));
  }
  EXPECT_EQ(events, (std::vector<std::string>{
                        "level_completed 0", "stage_completed 0", "level_started 1",
                        "level_completed 1", "stage_completed 1", "level_started 2",
                        "level_completed 2", "stage_completed 2", "level_started 3"}));
}

// The remote configuration reaches the game, and a value in it that no number can hold
// costs only its own key: the run goes on with the default for it.
TEST(HeadlessRun, TheRemoteConfigurationReachesTheGameAndAnUnfitNumberOnlyItsKey) {
  test::TestFolder folder;
  const auto remote = folder.Write(
      "remote.json", R"({"level_money_amounts": "700,1400", "player_start_money": 1e999,
                          "rate_us_level": )" +
                         std::string(400, '9') + "}");
  auto run = RunThreadline("--headless --frames 300 --next-level 1 --remote-config " +
                           Quoted(remote) + " --data-dir " + Quoted(folder.Path() / "data"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The fresh game got the start money, the unfit remote value leaving it at the shipped 100,
  // and the gate paid the remote reward (700) on top.
  EXPECT_NE(run.output.find("levelCounter=1 money=800"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"player_start_money\" holds a number that does not fit"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\"rate_us_level\" holds a number that does not fit"),
            std::string::npos)
      << run.output;
}

TEST(HeadlessRun, TooFewFramesForTheLevelChangesIsAFailure) {
  test::TestFolder folder;
  auto run =
      RunThreadline("--headless --frames 30 --next-level 2 --data-dir " + Quoted(folder.Path()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("only 1 of 2 level changes fitted in 30 frames"), std::string::npos)
      << run.output;
}

// The same seed, script and frames give the same run to the last digit: the summary line
// and the saved record are identical (a guard against behaviour that depends on the clock).
TEST(HeadlessRun, TheSameSeedGivesTheSameRun) {
  test::TestFolder folder;
  const auto script = folder.Write("walk.txt",
                                   "t=0 joystick=0.3,1\n"
                                   "t=0.8 joystick=-1,0.2\n"
                                   "t=1.5 joystick=0,-1\n"
                                   "t=2.2 joystick=0,0\n");
  std::vector<std::string> summaries, records;
  for (const char* name : {"a", "b"}) {
    const auto data = folder.Path() / name;
    auto run = RunThreadline("--headless --frames 600 --speed 2 --seed 42 --next-level 1 --walk " +
                             Quoted(script) + " --data-dir " + Quoted(data));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto at = run.output.find("threadline headless:");
    ASSERT_NE(at, std::string::npos) << run.output;
    summaries.push_back(run.output.substr(at));  // the log lines before it carry clock times
    auto show = RunThreadline("save show --data-dir " + Quoted(data));
    ASSERT_EQ(show.exitCode, 0) << show.output;
    records.push_back(show.output);
  }
  EXPECT_EQ(summaries[0], summaries[1]);
  EXPECT_EQ(records[0], records[1]);
}
