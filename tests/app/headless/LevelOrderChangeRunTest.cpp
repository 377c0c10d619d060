// The order of play changes under a player who is part way through it (a new version of the
// game inserts a level, drops one, shuffles them): at the next start the game opens a level of
// the new order, chosen from the saved place as the level selection decides, and that level
// can be played through. Run on the shipped content, with the bot at the stick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TestFolder.h"

using testsupport::RunThreadline;

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The shipped content with levels.json's order replaced by `ids`; an id the shipped order does
// not hold is a new level, played from `newLevelFile`.
fs::path ContentWithOrder(const fs::path& folder, const std::vector<int>& ids,
                          const std::string& newLevelFile) {
  const fs::path shipped = fs::path(THREADLINE_SOURCE_DIR) / "content";
  fs::copy(shipped, folder, fs::copy_options::recursive);
  std::ifstream in(shipped / "levels" / "levels.json");
  nlohmann::json catalog = nlohmann::json::parse(in);
  nlohmann::json levels = nlohmann::json::array();
  for (int id : ids) {
    nlohmann::json entry = {{"LevelID", id}, {"LevelName", "New"}, {"file", newLevelFile}};
    for (const auto& e : catalog["levels"])
      if (e["LevelID"] == id) entry = e;
    levels.push_back(entry);
  }
  catalog["levels"] = levels;
  std::ofstream(folder / "levels" / "levels.json") << catalog.dump(2);
  return folder;
}

std::string SummaryLevel(const std::string& output) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(output, m, std::regex(R"(level=([0-9]+) levelCounter)"))) << output;
  return m.empty() ? "" : m[1].str();
}

}  // namespace

TEST(LevelOrderChangeRun, AChangedOrderOpensAPlayableLevelOfTheNewOrder) {
  test::TestFolder folder;
  // Into the shipped order's third level (LevelID 4) through two exit gates.
  const fs::path played = folder.Path() / "played";
  auto run = RunThreadline("--headless --frames 600 --next-level 2 --data-dir " + Quoted(played));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(SummaryLevel(run.output), "4");

  struct Case {
    const char* what;
    std::vector<int> order;
    int opens;  // the level the selection takes from the saved place (levelCounter 2, level 4)
  };
  const Case cases[] = {
      // The saved level keeps its place: it is reopened.
      {"a later level removed", {2, 3, 4, 6, 7}, 4},
      // Every other change moves the saved level (or drops it): the saved level counter picks
      // the place in the new order (past the end of the order: by the counter alone).
      {"a new level inserted before the saved one", {2, 8, 3, 4, 5, 6, 7}, 8},
      {"the saved level removed", {2, 3, 5, 6, 7}, 3},
      {"the order shuffled", {7, 6, 5, 4, 3, 2}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = folder.Path() / c.what;
    fs::create_directories(dir);
    const fs::path content = ContentWithOrder(dir / "content", c.order, "level-4.json");
    fs::copy(played, dir / "data", fs::copy_options::recursive);
    const fs::path report = dir / "report.json";
    // The bot plays the level that opens through to its exit gate within the frames given, or
    // the run fails.
    auto resumed = RunThreadline(
        "--headless --autoplay --autoplay-levels 1 --frames 150000 "
        "--seed 5 --ads fill --content-dir " +
        Quoted(content) + " --data-dir " + Quoted(dir / "data") + " --report " + Quoted(report));
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    std::ifstream in(report);
    const auto r = nlohmann::json::parse(in);
    const auto& ends = r["timeline"]["levelEnds"];
    ASSERT_EQ(ends.size(), 1u) << r["timeline"].dump();
    EXPECT_EQ(ends[0]["id"].get<int>(), c.opens);
    // And the level after it is one of the new order too.
    const int next = std::stoi(SummaryLevel(resumed.output));
    EXPECT_NE(std::find(c.order.begin(), c.order.end(), next), c.order.end()) << next;
  }
}
