// `threadline --headless --autoplay`: the bot plays the real game from a fresh data folder, and
// what the run leaves behind (the summary line, the report) tells what it did and when.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/RunProcess.h"
#include "support/TestFolder.h"

using nlohmann::json;
using testsupport::RunThreadline;

namespace {

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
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
