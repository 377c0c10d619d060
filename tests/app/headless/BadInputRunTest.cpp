// The game run as a player's machine runs it, fed content, remote values and files that are
// wrong in ways a review found: each is refused at boot with its file, field and why, or
// costs only its own remote key, and never leaves a level that cannot be built or played.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/RunProcess.h"
#include "support/TestFolder.h"

using testsupport::RunThreadline;

namespace {

const std::filesystem::path kContent = std::filesystem::path(THREADLINE_SOURCE_DIR) / "content";

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// The shipped content copied to `folder`, with `text` replaced by `with` in `file` (with
// `cutToEnd`, everything from `text` on is replaced).
std::filesystem::path ContentWith(const test::TestFolder& folder, const std::string& file,
                                  const std::string& text, const std::string& with,
                                  bool cutToEnd = false) {
  const auto content = folder.Path() / "content";
  std::filesystem::copy(kContent, content, std::filesystem::copy_options::recursive);
  std::string body = test::TestFolder::Read(content / file);
  const auto at = body.find(text);
  EXPECT_NE(at, std::string::npos) << file << " holds no " << text;
  if (at != std::string::npos) body.replace(at, cutToEnd ? std::string::npos : text.size(), with);
  std::ofstream(content / file, std::ios::trunc) << body;
  return content;
}

// A remote price table that is well formed but one entry short of level 1's machine pads
// used to leave level 1 unbuilt (an empty floor under "DRAG TO MOVE") in a run that exited
// with 0. The shipped table stays for that key, said in one line, and level 1 is played.
TEST(BadInputRun, ARemotePriceTableShortOfTheLevelsPadsKeepsTheShippedOne) {
  test::TestFolder folder;
  const auto remote = folder.Write("remote.json", R"({"sewing_machine_costs":
      {"sewingMachineCostsEntries": [{"level": 1, "sewingMachineCosts": [40, 150]}]},
      "rate_us_level": 5})");
  const auto run = RunThreadline("--headless --frames 60 --remote-config " + Quoted(remote) +
                                 " --data-dir " + Quoted(folder.Path() / "data"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("remote \"sewing_machine_costs\" ignored, keeping the configured "
                            "value: no price on level 1 for the SewingMachine pad "
                            "\"SewingMachine3\""),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("is not built"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("avatar=none"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene=Level1"), std::string::npos) << run.output;
}

// A FIFO given as the remote configuration used to hold the boot for ever (SIGTERM did not
// end it), /dev/zero to end in bad_alloc: both are refused at once and the game plays with
// every default.
TEST(BadInputRun, ARemoteConfigurationThatIsNoRegularFileIsRefusedAtOnce) {
  test::TestFolder folder;
  const auto fifo = folder.Path() / "remote.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& [file, why] :
       {std::pair<std::filesystem::path, std::string>{fifo, "is a FIFO, not a regular file"},
        {"/dev/zero", "is a character device, not a regular file"}}) {
    SCOPED_TRACE(file);
    const auto run = RunThreadline("--headless --frames 5 --remote-config " + Quoted(file) +
                                   " --data-dir " + Quoted(folder.Path() / "data"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Remote config: " + file.string() + ": " + why +
                              "; every value keeps its default"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("threadline headless:"), std::string::npos) << run.output;
  }
}

// Content that reads well but cannot be played stops the boot (exit 1) with its file, field
// and why, before anything is built or saved.
TEST(BadInputRun, ContentThatCannotBePlayedStopsTheBoot) {
  struct Case {
    const char* file;
    std::string text;
    std::string with;
    std::string message;  // after "<content>/"
    bool cutToEnd = false;
  };
  const Case cases[] = {
      // Never payable; a negative price also reached undefined behaviour in the pad's clamp.
      {"balance.json", R"("sewingMachineCosts": [50, 80, 210, 500])",
       R"("sewingMachineCosts": [50, 0, 210, 500])",
       "balance.json: field levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries[0]."
       "sewingMachineCosts[1]: a price must be at least 1, not 0"},
      {"balance.json", R"("modelUnlockCosts": [25, 60, 160, 300])",
       R"("modelUnlockCosts": [25, -100, 160, 300])",
       "balance.json: field levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries[0]."
       "modelUnlockCosts[1]: a price must be at least 1, not -100"},
      {"balance.json", R"("playerStartMoney": 100)", R"("playerStartMoney": -1)",
       "balance.json: field playerStartMoney: must be 0 or more, not -1"},
      // 33 interstitials in 100 s.
      {"balance.json", R"("ınterstitialAdShowingGap": 30)", R"("ınterstitialAdShowingGap": 0)",
       "balance.json: field advertisementSettings.ınterstitialAdShowingGap: a gap between ads "
       "must be above 0"},
      // One list a pad short: level 1 could not be built when reached.
      {"balance.json", R"("sewingMachineCosts": [50, 80, 210, 500])",
       R"("sewingMachineCosts": [50, 80])",
       "balance.json: field levelSewingMachineCostsEntriesHolder: no price on level 1 for the "
       "SewingMachine pad \"SewingMachine3\""},
      {"levels/level-2.json", R"({"prefab": "ExitGate",)",
       R"({"prefab": "Decoration", "name": "ExitGate",)",
       "levels/level-2.json: objects: no ExitGate: the level could never end"},
      {"levels/level-1.json", R"("prefab": "Entrance")", R"("prefab": "Decoration")",
       "levels/level-1.json: objects: no Entrance: customers would have no way into the shop"},
      {"levels/level-3.json", R"("areaOpen": [)", R"("areaOpen": [], "areaClose": []})",
       "levels/level-3.json: areaOpen: no stages", true},
      // The navmesh's count of cells overflowed (the sanitizer build aborted, the release
      // build ran a level where nothing moved).
      {"levels/level-1.json", R"("size": [26, 20])", R"("size": [1e30, 20])",
       "levels/level-1.json: floor.size: each side must be between 2 and 200 metres"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.with);
    test::TestFolder folder;
    const auto content = ContentWith(folder, c.file, c.text, c.with, c.cutToEnd);
    const auto run = RunThreadline("--headless --frames 5 --content-dir " + Quoted(content) +
                                   " --data-dir " + Quoted(folder.Path() / "data"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("threadline: " + (content / c.message).string()), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("threadline headless:"), std::string::npos) << run.output;
  }
}

}  // namespace
