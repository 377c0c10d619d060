// `threadline --headless --autoplay`: the bot plays the real game from a fresh data folder, and
// what the run leaves behind (the summary line, the report) tells what it did and when.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "support/RunProcess.h"
#include "support/TestFolder.h"

using nlohmann::json;
using testsupport::RunThreadline;

namespace {

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

std::string Element(const std::string& xml, const std::string& name) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(xml, m, std::regex("<" + name + ">([^<]*)</" + name + ">")))
      << name;
  return m.empty() ? "" : m[1].str();
}

json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  return in ? json::parse(in) : json();
}

class AutoplayRun : public ::testing::Test {
 protected:
  // Runs the bot for `frames` frames on a fresh save; the report.
  json Run(int frames) {
    const auto report = folder.Path() / "report.json";
    run =
        RunThreadline("--headless --autoplay --frames " + std::to_string(frames) + " --data-dir " +
                      Quoted(folder.Path() / "data") + " --report " + Quoted(report));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadJson(report);
  }

  test::TestFolder folder;
  testsupport::ProcessResult run;
};

TEST_F(AutoplayRun, TheReportCarriesTheTimelineAndTheBotsAccount) {
  const json report = Run(600);
  ASSERT_TRUE(report.is_object());
  // The summary line says how much faster than real time the run went.
  EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(real_time_factor=[0-9]+)")))
      << run.output;
  EXPECT_GT(report["run"]["wallSeconds"].get<double>(), 0.0);

  const json& timeline = report["timeline"];
  for (const char* key : {"unlocks", "levelEnds"}) EXPECT_TRUE(timeline[key].is_array()) << key;
  for (const char* key : {"moneyEarned", "moneySpent", "customersServed"})
    EXPECT_GE(timeline[key].get<long>(), 0) << key;
  EXPECT_TRUE(timeline.contains("tutorialEnd"));

  const json& bot = report["autoplay"];
  ASSERT_TRUE(bot.is_object());
  // Every frame is counted once: idle, held by the game, or busy.
  const long idle = bot["idleFrames"], held = bot["heldFrames"];
  EXPECT_LE(idle + held, 600);
  EXPECT_NEAR(bot["idleSeconds"].get<double>(), idle / 60.0, 1e-3);
}

// The whole of level 1 from a fresh save, the bot alone on the stick: the tutorial, every money
// pad, the exit gate. With a network that always fills, the rewarded pad (Roller4) is bought by
// a video too; with one that never fills it cannot be, and must not hold the bot up. The frame
// cap (two game hours) makes a bot that stops getting anywhere fail instead of running on.
TEST_F(AutoplayRun, FromAFreshSaveTheBotFinishesLevelOne) {
  struct Case {
    const char* ads;
    bool rewardedPadBought;
  };
  for (const Case& c : {Case{"fill", true}, Case{"nofill", false}}) {
    SCOPED_TRACE(c.ads);
    const auto dir = folder.Path() / c.ads;
    const auto data = dir / "data";
    const auto reportPath = dir / "report.json";
    std::filesystem::create_directories(dir);
    run = RunThreadline(
        std::string("--headless --autoplay --autoplay-levels 1 --frames 432000 --ads ") + c.ads +
        " --data-dir " + Quoted(data) + " --report " + Quoted(reportPath));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json report = ReadJson(reportPath);
    const json& timeline = report["timeline"];

    // The tutorial ended first, then level 1 (counter 0, level file 2) ended at the gate.
    ASSERT_TRUE(timeline["tutorialEnd"].is_number());
    ASSERT_EQ(timeline["levelEnds"].size(), 1u);
    const json& end = timeline["levelEnds"][0];
    EXPECT_EQ(end["levelCounter"], 0);
    EXPECT_EQ(end["id"], 2);
    EXPECT_LT(timeline["tutorialEnd"].get<double>(), end["time"].get<double>());

    // Every pad of level 1 it could buy was bought before the end, each once.
    std::multiset<std::string> bought;
    for (const json& u : timeline["unlocks"]) {
      if (u["levelCounter"] != 0) continue;
      EXPECT_LE(u["time"].get<double>(), end["time"].get<double>());
      bought.insert(u["object"].get<std::string>());
    }
    std::multiset<std::string> levelOnePads = {"Roller2",        "Roller3",        "SewingMachine1",
                                               "SewingMachine2", "SewingMachine3", "Model2",
                                               "Model3",         "Player",         "Worker"};
    if (c.rewardedPadBought) levelOnePads.insert("Roller4");
    EXPECT_EQ(bought, levelOnePads);

    // With videos the job seekers are hired: the report has each hire's time, within the
    // level, and the clothes the workers carried to the models.
    if (c.rewardedPadBought) {
      ASSERT_FALSE(timeline["workers"].empty());
      const json& workers = timeline["workers"][0];
      EXPECT_EQ(workers["levelCounter"], 0);
      ASSERT_FALSE(workers["hired"].empty());
      double previous = 0.0;
      for (const json& t : workers["hired"]) {
        EXPECT_GE(t.get<double>(), previous);
        EXPECT_LE(t.get<double>(), end["time"].get<double>());
        previous = t.get<double>();
      }
      EXPECT_GT(workers["garmentsCarried"].get<int>(), 0);
    }

    // Customers paid for it: what was earned covers what was spent, the start money included.
    EXPECT_GT(timeline["customersServed"].get<int>(), 0);
    EXPECT_GE(timeline["moneyEarned"].get<long>(), timeline["moneySpent"].get<long>());
    EXPECT_GE(report["autoplay"]["idleSeconds"].get<double>(), 0.0);

    // The saved record: the next level is open, the first one completed, the tutorial passed,
    // and the money is what the report says.
    const auto saved = RunThreadline("save show --data-dir " + Quoted(data));
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(Element(saved.output, "levelCounter"), "1");
    EXPECT_EQ(Element(saved.output, "isTutorialPassed"), "true");
    EXPECT_EQ(Element(saved.output, "currentCurrencyAmount"),
              std::to_string(report["level"]["money"].get<int>()));
    EXPECT_NE(saved.output.find("<completedLevels>"), std::string::npos) << saved.output;
    EXPECT_EQ(report["level"]["id"], 3);

    // The run's services write beside the save; the first play's start (counter 0) is no
    // milestone, and the run ends at the gate before the next level starts.
    EXPECT_TRUE(std::filesystem::exists(data / "events.jsonl"));
    ASSERT_TRUE(std::filesystem::exists(data / "attribution.jsonl"));
    EXPECT_EQ(std::filesystem::file_size(data / "attribution.jsonl"), 0u);
  }
}

// Level 2's office wants red T-shirts and blue pants. The bot stays on while a mission can be
// filled, brings a blue rope over from the machine it feeds, and fills both boxes before it
// leaves: the bonus model opens within the level.
TEST_F(AutoplayRun, TheBotCompletesLevelTwosMissionsBeforeItLeaves) {
  const auto data = folder.Path() / "missions";
  const auto reportPath = folder.Path() / "missions.json";
  run = RunThreadline(
      "--headless --autoplay --autoplay-levels 2 --frames 432000 --seed 5 "
      "--ads random --data-dir " +
      Quoted(data) + " --report " + Quoted(reportPath));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json report = ReadJson(reportPath);
  ASSERT_EQ(report["timeline"]["levelEnds"].size(), 2u);
  const double levelTwoEnd = report["timeline"]["levelEnds"][1]["time"].get<double>();
  const json* levelTwo = nullptr;
  for (const json& level : report["boss"]["levels"])
    if (level["levelCounter"] == 1) levelTwo = &level;
  ASSERT_NE(levelTwo, nullptr) << report["boss"].dump();
  ASSERT_EQ((*levelTwo)["missions"].size(), 2u);
  for (const json& mission : (*levelTwo)["missions"]) {
    EXPECT_EQ(mission["collected"], mission["target"]) << mission.dump();
    ASSERT_TRUE(mission["completedAt"].is_number()) << mission.dump();
    EXPECT_LT(mission["completedAt"].get<double>(), levelTwoEnd);
  }
  EXPECT_GT(report["autoplay"]["bossDeliveries"].get<int>(), 0);
}

// The shipped example remote configuration (dearer refills, a sparser start) plays through:
// with this seed the avatar once stood with an empty spool's rope in hand and too little money
// to refill it, and offered the rope to every machine in turn instead of collecting the piles.
TEST_F(AutoplayRun, UnderTheExampleRemoteConfigurationTheBotFinishesLevelsOneToThree) {
  const auto data = folder.Path() / "example";
  run = RunThreadline(
      "--headless --autoplay --autoplay-levels 3 --frames 300000 --seed 2 --ads random "
      "--remote-config " +
      Quoted(std::filesystem::path(THREADLINE_SOURCE_DIR) / "content/remote-config/example.json") +
      " --data-dir " + Quoted(data));
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(
      run.output.size() > 2000 ? run.output.size() - 2000 : 0);
}

// The bot decides from what it sees and the game's seeded random numbers drive the rest: two
// runs from fresh saves with one seed play the same.
TEST_F(AutoplayRun, TheSameSeedPlaysTheSame) {
  json reports[2];
  for (int i = 0; i < 2; ++i) {
    const auto dir = folder.Path() / ("run" + std::to_string(i));
    std::filesystem::create_directories(dir);
    auto r = RunThreadline("--headless --autoplay --seed 7 --frames 9000 --data-dir " +
                           Quoted(dir / "data") + " --report " + Quoted(dir / "report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    reports[i] = ReadJson(dir / "report.json");
  }
  // A hundred and fifty seconds in, the machine pad is bought and customers have paid.
  EXPECT_FALSE(reports[0]["timeline"]["unlocks"].empty());
  for (const char* key : {"timeline", "totals", "avatar", "level"})
    EXPECT_EQ(reports[0][key], reports[1][key]) << key;
  EXPECT_EQ(reports[0]["autoplay"]["jobsDone"], reports[1]["autoplay"]["jobsDone"]);
}

// The balance's pace, as a first-time player meets it: the novice (human reaction times, one
// load at a time, buys what it sees) finishes level 1 from a fresh save in five to eight minutes
// of game time, and opens the second machine within the first minute and a half. A guard on
// the balance numbers, so with some slack either way; the frame cap is ten game minutes.
TEST_F(AutoplayRun, ANewPlayerFinishesLevelOneInFiveToEightMinutes) {
  const auto reportPath = folder.Path() / "novice.json";
  run = RunThreadline(
      "--headless --autoplay --autoplay-style novice --autoplay-levels 1 --frames 36000 "
      "--seed 3 --ads random --data-dir " +
      Quoted(folder.Path() / "data") + " --report " + Quoted(reportPath));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json report = ReadJson(reportPath);
  EXPECT_EQ(report["autoplay"]["style"], "novice");
  const json& timeline = report["timeline"];
  ASSERT_EQ(timeline["levelEnds"].size(), 1u);
  const double end = timeline["levelEnds"][0]["time"].get<double>();
  EXPECT_GE(end, 4.5 * 60.0);
  EXPECT_LE(end, 8.5 * 60.0);
  std::optional<double> secondMachine;
  for (const json& u : timeline["unlocks"])
    if (u["object"] == "SewingMachine2") secondMachine = u["time"].get<double>();
  ASSERT_TRUE(secondMachine);
  EXPECT_LE(*secondMachine, 100.0);
}

// The style is a setting the bot's planner reads and nothing else: the default bot and one told
// to play as the expert give the same report for a seed, frame for frame; the novice plays
// otherwise, says so, and its own randomness comes from the seed (two runs, one report).
TEST_F(AutoplayRun, TheStyleChangesOnlyHowTheBotPlays) {
  const auto play = [&](const std::string& name, const std::string& style) {
    const auto dir = folder.Path() / name;
    std::filesystem::create_directories(dir);
    auto r = RunThreadline("--headless --autoplay" + style +
                           " --seed 5 --ads fill --frames 9000 --data-dir " + Quoted(dir / "data") +
                           " --report " + Quoted(dir / "report.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    json report = ReadJson(dir / "report.json");
    // Only the wall clock may differ between two runs.
    report.erase("writtenAt");
    report["run"].erase("wallSeconds");
    return report;
  };
  const json byDefault = play("default", "");
  const json expert = play("expert", " --autoplay-style expert");
  const json novice = play("novice", " --autoplay-style novice");
  const json noviceAgain = play("novice2", " --autoplay-style novice");
  ASSERT_TRUE(byDefault.is_object() && expert.is_object());
  EXPECT_EQ(byDefault["autoplay"]["style"], "expert");
  EXPECT_EQ(byDefault, expert);
  EXPECT_EQ(novice["autoplay"]["style"], "novice");
  EXPECT_NE(novice["timeline"], expert["timeline"]);
  EXPECT_EQ(novice, noviceAgain);
}

TEST_F(AutoplayRun, WithoutTheBotTheReportSaysSo) {
  const auto report = folder.Path() / "report.json";
  auto r = RunThreadline("--headless --frames 30 --data-dir " + Quoted(folder.Path() / "data") +
                         " --report " + Quoted(report));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const json read = ReadJson(report);
  EXPECT_TRUE(read["autoplay"].is_null());
  EXPECT_TRUE(read["timeline"]["unlocks"].empty());
}

}  // namespace
