// The headless run's --report: level 1 played by a walk script in a --debug run (the "o" key
// opens its pads), from the first roller's rope to a mannequin wearing the first T-shirt, and
// the report read back as a player's tool would read it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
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

json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  return in ? json::parse(in) : json();
}

const json* Named(const json& list, const std::string& name) {
  for (const json& item : list)
    if (item.value("object", "") == name) return &item;
  return nullptr;
}

// Level 1 from the avatar's start at (0, -7.5): open the pads, take Roller1's rope, plug it
// into SewingMachine1, wait out a few garments at game speed x16 (not the whole spool) ("d"), back
// to normal
// ("f"), pick them up from the machine's box and walk them into Model1's box.
constexpr const char* kRoadOfOneGarment =
    "t=0.5 key=o\n"
    "t=1.00 joystick=0,1\n"
    "t=2.80 joystick=-1,0\n"
    "t=4.64 joystick=0,1\n"
    "t=5.44 joystick=0,0\n"
    "t=5.74 joystick=-1,0     # into the roller: the rope comes along\n"
    "t=6.02 joystick=0,0\n"
    "t=8.02 joystick=0.997,-0.082  # to the machine: plugged in\n"
    "t=9.24 joystick=0,0\n"
    "t=10.74 joystick=0,-1    # out of the way while it sews\n"
    "t=11.92 joystick=0,0 key=d\n"
    "t=51.92 joystick=0,1 key=f  # into the machine's box\n"
    "t=52.72 joystick=0,0\n"
    "t=54.22 joystick=0.928,-0.371\n"
    "t=54.55 joystick=1,0    # into the model's box\n"
    "t=56.78 joystick=0,0\n";

class RunReportTest : public ::testing::Test {
 protected:
  test::TestFolder folder;
};

TEST_F(RunReportTest, TheRoadOfOneGarmentIsInTheReport) {
  const auto walk = folder.Write("walk.txt", kRoadOfOneGarment);
  // No job seeker stops the scripted walk for its popup.
  const auto remote = folder.Write("remote.json", R"({"helper_ai_approach_cooldown": 100000})");
  const auto reportPath = folder.Path() / "report.json";
  auto run = RunThreadline("--headless --debug --frames 1800 --walk " + Quoted(walk) +
                           " --remote-config " + Quoted(remote) + " --data-dir " +
                           Quoted(folder.Path() / "data") + " --report " + Quoted(reportPath));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json report = ReadJson(reportPath);
  ASSERT_TRUE(report.is_object());

  EXPECT_EQ(report["format"], 1);
  EXPECT_EQ(report["run"]["frames"], 1800);
  EXPECT_EQ(report["run"]["debug"], true);
  EXPECT_GT(report["run"]["gameTime"].get<double>(), 55.0);
  EXPECT_EQ(report["level"]["money"], 100);  // a fresh game's start money, nothing spent

  // Every roller, machine and model of level 1 by its object name; the debug key has opened
  // every stage and every pad.
  std::set<std::string> names;
  for (const char* kind : {"rollers", "machines", "models"})
    for (const json& item : report[kind]) {
      names.insert(item["object"].get<std::string>());
      EXPECT_EQ(item["open"], true) << item;
    }
  EXPECT_EQ(names, (std::set<std::string>{"Roller1", "Roller2", "Roller3", "Roller4",
                                          "SewingMachine1", "SewingMachine2", "SewingMachine3",
                                          "Model1", "Model2", "Model3"}));

  const json* roller = Named(report["rollers"], "Roller1");
  const json* machine = Named(report["machines"], "SewingMachine1");
  const json* model = Named(report["models"], "Model1");
  ASSERT_TRUE(roller && machine && model);
  EXPECT_EQ((*roller)["rope"], "plugged");
  EXPECT_EQ((*roller)["machine"], "SewingMachine1");
  EXPECT_EQ((*roller)["color"], "Red");
  const double clip = (*roller)["clip"].get<double>();
  EXPECT_GT(clip, 0.0);
  EXPECT_LT(clip, 1.0);  // the spool wound down as the machine sewed
  for (const char* other : {"Roller2", "Roller3", "Roller4"}) {
    EXPECT_EQ((*Named(report["rollers"], other))["rope"], "atRoller") << other;
    EXPECT_EQ((*Named(report["rollers"], other))["clip"], 1.0) << other;
  }

  EXPECT_EQ((*machine)["state"], "working");
  EXPECT_EQ((*machine)["connectedRopes"], 1);
  EXPECT_EQ((*machine)["rollers"], json::array({"Roller1"}));
  EXPECT_EQ((*machine)["garment"], "Tshirt");
  EXPECT_GE((*machine)["sewn"].get<int>(), 3);
  EXPECT_EQ((*Named(report["machines"], "SewingMachine2"))["sewn"], 0);

  // The three garments the avatar carried reached the model: in its box, on the mannequin or
  // already sold to a customer; the avatar's back is empty again.
  EXPECT_EQ((*model)["inBox"].get<int>() + ((*model)["dressed"].get<bool>() ? 1 : 0) +
                (*model)["sold"].get<int>(),
            3);
  EXPECT_EQ(report["avatar"]["stack"], 0);
  EXPECT_TRUE(report["avatar"]["carriedRoller"].is_null());

  // Each box is listed once, named by its owner; the machine's and the model's box agree with
  // their owners' entries.
  int inBoxes = 0;
  for (const json& box : report["boxes"]) {
    inBoxes += box["count"].get<int>();
    if (box["owner"] == "SewingMachine1") {
      EXPECT_EQ(box["count"], (*machine)["inBox"]);
    }
    if (box["owner"] == "Model1") {
      EXPECT_EQ(box["count"], (*model)["inBox"]);
    }
  }

  // The totals add up the lists, and every garment sewn is somewhere: in a box, on the
  // back, worn or sold, or (at most one a machine) still flying into its box.
  const json& totals = report["totals"];
  int sewn = 0, sold = 0, dressed = 0, plugged = 0;
  for (const json& m : report["machines"]) {
    sewn += m["sewn"].get<int>();
    plugged += m["connectedRopes"].get<int>();
  }
  for (const json& m : report["models"]) {
    sold += m["sold"].get<int>();
    dressed += m["dressed"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(totals["sewn"], sewn);
  EXPECT_EQ(totals["sold"], sold);
  EXPECT_EQ(totals["dressed"], dressed);
  EXPECT_EQ(totals["inBoxes"], inBoxes);
  EXPECT_EQ(totals["onStack"], report["avatar"]["stack"]);
  EXPECT_EQ(totals["ropesPlugged"], plugged);
  const int accounted = inBoxes + totals["onStack"].get<int>() + dressed + sold;
  EXPECT_LE(accounted, sewn);
  EXPECT_GE(accounted, sewn - static_cast<int>(report["machines"].size()));
}

// Without the debug key level 1's first machine waits behind its pad (its first roller and
// model stand open), the next roller behind its pad in a closed area: listed, closed, and
// nothing has moved.
// The simulated ad network's record: what the command line chose (headless videos take no
// time unless asked) and what it went through; a network that never fills has no fill.
TEST_F(RunReportTest, TheAdNetworksChoicesAndCountsAreInTheReport) {
  const struct {
    std::string args;
    std::string mode;
    double fillRate;
    double videoSeconds;
  } cases[] = {
      {"", "random", 0.85, 0.0},
      {"--ads nofill --ad-seconds 2", "nofill", 0.0, 2.0},
      {"--ads random:0.4", "random", 0.4, 0.0},
      {"--ads fill --ad-seconds 7.5", "fill", 1.0, 7.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto reportPath = folder.Path() / "ads.json";
    auto run = RunThreadline("--headless --frames 600 " + c.args + " --data-dir " +
                             Quoted(folder.Path() / "data") + " --report " + Quoted(reportPath));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json ads = ReadJson(reportPath)["ads"];
    ASSERT_TRUE(ads.is_object()) << ads;
    EXPECT_EQ(ads["network"], "simulated");
    EXPECT_EQ(ads["mode"], c.mode);
    EXPECT_NEAR(ads["fillRate"].get<double>(), c.fillRate, 1e-6);
    EXPECT_NEAR(ads["videoSeconds"].get<double>(), c.videoSeconds, 1e-6);
    for (const char* format : {"interstitial", "rewarded", "banner"}) {
      ASSERT_TRUE(ads[format].is_object()) << format;
      if (c.mode == "nofill") {
        EXPECT_EQ(ads[format]["fills"], 0) << format;
      }
      EXPECT_GE(ads[format]["revenue"].get<double>(), 0.0);
    }
  }
}

TEST_F(RunReportTest, LockedObjectsAreListedClosed) {
  const auto reportPath = folder.Path() / "report.json";
  auto run = RunThreadline("--headless --frames 60 --data-dir " + Quoted(folder.Path() / "data") +
                           " --report " + Quoted(reportPath));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json report = ReadJson(reportPath);
  const json* roller = Named(report["rollers"], "Roller1");
  ASSERT_NE(roller, nullptr);
  EXPECT_EQ((*roller)["open"], true);
  EXPECT_EQ((*roller)["rope"], "atRoller");
  ASSERT_NE(Named(report["rollers"], "Roller2"), nullptr);
  EXPECT_EQ((*Named(report["rollers"], "Roller2"))["open"], false);
  ASSERT_NE(Named(report["machines"], "SewingMachine1"), nullptr);
  EXPECT_EQ((*Named(report["machines"], "SewingMachine1"))["open"], false);
  EXPECT_EQ(report["totals"]["sewn"], 0);
  EXPECT_EQ(report["avatar"]["position"], json::array({0.0, -7.5}));
}

// A report that cannot be written is refused before the run, with the reason.
TEST_F(RunReportTest, AnUnwritablePathIsRefusedBeforeTheRun) {
  struct Case {
    std::string path;
    std::string message;
  };
  std::filesystem::create_directory(folder.Path() / "locked");
  ::chmod((folder.Path() / "locked").c_str(), 0500);
  const bool rootIgnoresModes = ::access((folder.Path() / "locked").c_str(), W_OK) == 0;
  std::vector<Case> cases = {
      {(folder.Path() / "no-such-folder" / "r.json").string(), "does not exist"},
      {folder.Path().string(), "is a folder"},
  };
  if (!rootIgnoresModes)
    cases.push_back({(folder.Path() / "locked" / "r.json").string(), "is not writable"});
  for (const Case& c : cases) {
    auto run = RunThreadline("--headless --frames 5 --data-dir " + Quoted(folder.Path() / "data") +
                             " --report " + Quoted(c.path));
    EXPECT_EQ(run.exitCode, 2) << c.path;
    EXPECT_NE(run.output.find("--report: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("threadline headless:"), std::string::npos) << "the run went ahead";
  }
  ::chmod((folder.Path() / "locked").c_str(), 0700);

  auto windowed = RunThreadline("--report " + Quoted(folder.Path() / "r.json"));
  EXPECT_EQ(windowed.exitCode, 2);
  EXPECT_NE(windowed.output.find("--report works only with --headless"), std::string::npos)
      << windowed.output;
}

// Only a regular file (or a link) at the path is replaced: run as root, a report at /dev/null
// used to put a plain file in the device's place. Anything else is refused before the run
// and left as it was.
TEST_F(RunReportTest, WhatIsNoRegularFileAtThePathIsRefusedAndLeftAlone) {
  const auto fifo = folder.Path() / "report.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto run = RunThreadline("--headless --frames 5 --data-dir " + Quoted(folder.Path() / "data") +
                           " --report " + Quoted(fifo));
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("threadline: --report: the report file " + Quoted(fifo) +
                            " is a FIFO; a report replaces only a regular file"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("threadline headless:"), std::string::npos) << "the run went ahead";
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".report.fifo."), std::string::npos)
        << entry.path();

  // An old report is a regular file: it is replaced.
  const auto old = folder.Write("old.json", "{}\n");
  run = RunThreadline("--headless --frames 5 --data-dir " + Quoted(folder.Path() / "data") +
                      " --report " + Quoted(old));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadJson(old)["format"], 1);
}

// The report replaces a symbolic link at its path instead of writing through it, and leaves
// no temporary file behind.
TEST_F(RunReportTest, ASymbolicLinkAtThePathIsReplacedNotFollowed) {
  const auto target = folder.Write("precious.txt", "keep me\n");
  const auto link = folder.Path() / "report.json";
  std::filesystem::create_symlink(target, link);
  auto run = RunThreadline("--headless --frames 5 --data-dir " + Quoted(folder.Path() / "data") +
                           " --report " + Quoted(link));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadJson(link)["format"], 1);
  std::ifstream kept(target);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep me\n");
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".report.json."), std::string::npos)
        << entry.path();
}

}  // namespace
