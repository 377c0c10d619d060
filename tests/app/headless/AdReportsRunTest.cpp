// A headless run with the simulated ad network, with the pacing and the rating prompt brought
// forward by the remote configuration: the timed interstitial, the rewarded pad's video and
// the rating prompt go through the real manager and land in the data folder's reports.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TestFolder.h"

using nlohmann::json;
using testsupport::RunThreadline;

namespace {

std::vector<json> ReadLines(const std::filesystem::path& path) {
  std::vector<json> lines;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

int Count(const std::vector<json>& lines, const std::string& name, const std::string& format = "") {
  int n = 0;
  for (const json& l : lines)
    if (l["name"] == name && (format.empty() || l["params"]["ad_format"] == format)) ++n;
  return n;
}

TEST(AdReportsRun, InterstitialsVideosAndTheRatingPromptReachTheirReports) {
  test::TestFolder folder;
  const auto data = folder.Path() / "data";
  const auto remote = folder.Path() / "remote.json";
  const auto reportPath = folder.Path() / "report.json";
  // No job seeker: its hiring videos would push the interstitials back (the gap after a video).
  std::ofstream(remote) << R"({"first_inter_level": 0, "idle_inter_ad_gap": 30,
                              "rate_us_level": 0, "rate_us_duration": 30,
                              "helper_ai_approach_cooldown": 100000})";
  // Level 1 played through (within 400 s at 60 frames a second): the bot reaches the rewarded
  // pad of stage 2 and leaves by the gate.
  const auto run = RunThreadline(
      "--headless --autoplay --autoplay-levels 1 --frames 24000 "
      "--ads fill --data-dir '" +
      data.string() + "' --remote-config '" + remote.string() + "' --report '" +
      reportPath.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<json> analytics = ReadLines(data / "analytics.jsonl");
  const std::vector<json> events = ReadLines(data / "events.jsonl");
  std::ifstream reportIn(reportPath);
  const json report = json::parse(reportIn);
  const json& ads = report["ads"];

  // A timed interstitial every 30 s of play (the gate's gaps are shorter): each one asked for
  // is an impression the network counts and the revenue report carries twice.
  const int interstitials = ads["interstitial"]["shown"];
  EXPECT_GE(interstitials, 4);
  EXPECT_EQ(Count(analytics, "inter_ad_impression"), interstitials);
  EXPECT_EQ(Count(events, "ad_impression", "Fullscreen"), interstitials);
  EXPECT_EQ(Count(events, "custom_ad_impression", "Fullscreen"), interstitials);
  // The rewarded pad's video paid out and opened its roller.
  EXPECT_GE(ads["rewarded"]["shown"].get<int>(), 1);
  EXPECT_EQ(Count(events, "ad_impression", "Rewarded Video"), ads["rewarded"]["shown"].get<int>());
  EXPECT_EQ(Count(analytics, "rope_unlocked"), 1);
  // The rating prompt once, after 30 s of play on the first level; the record keeps it shown.
  EXPECT_EQ(Count(analytics, "rate_us_shown"), 1);
  const auto saved = RunThreadline("save show --data-dir '" + data.string() + "'");
  EXPECT_NE(saved.output.find("<isRateUsShown>true</isRateUsShown>"), std::string::npos)
      << saved.output;
}

}  // namespace
