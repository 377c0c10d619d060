// `threadline simulate` end to end: real runs of level 1 in child processes, the files they
// leave, bad input, and the page in a headless browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/simulate/ReportPage.h"
#include "support/RunProcess.h"
#include "support/TestFolder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using testsupport::RunThreadline;

namespace {

namespace fs = std::filesystem;

// A shell takes the quoted path as one word, spaces included. The path must hold no single quote
// of its own, which would end the quoting early.
std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Binary mode keeps every byte as written, so two files can be compared exactly. A file that
// cannot be opened gives an empty string and no error.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SimulateRun : public ::testing::Test {
 protected:
  // The output folder is appended here, so args must not carry an --out of its own.
  testsupport::ProcessResult Simulate(const std::string& args, const fs::path& out) {
    return RunThreadline("simulate " + args + " --out " + Quoted(out));
  }
  test::TestFolder folder;
};

TEST_F(SimulateRun, TheSameSeedsGiveTheSameRowsOnAnyNumberOfJobs) {
  const fs::path one = folder.Path() / "one", three = folder.Path() / "three";
  // The two commands differ only in --jobs and the folder. Random ads are asked for so that the
  // draws, too, have to depend on the seed and not on which job runs first.
  const auto a = Simulate("--levels 1-1 --runs 3 --seed 11 --ads random --jobs 1", one);
  const auto b = Simulate("--levels 1-1 --runs 3 --seed 11 --ads random --jobs 3", three);
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  for (const char* file : {"runs.csv", "unlocks.csv", "money.csv"}) {
    // Two missing files would both read as empty and compare equal, so the text is checked for
    // content first.
    const std::string text = ReadAll(one / file);
    EXPECT_FALSE(text.empty()) << file;
    EXPECT_EQ(text, ReadAll(three / file)) << file;
  }
  // Three finished rows, seeds in order, each with its level's length.
  std::istringstream rows(ReadAll(one / "runs.csv"));
  std::string line;
  // Drops the header line, so the loop below starts at the first run's row.
  std::getline(rows, line);
  for (int seed = 11; seed <= 13; ++seed) {
    ASSERT_TRUE(std::getline(rows, line));
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test. For the second row the prefix is "builtin,12,ok,,": the empty field after ok is where
    // a failed run has its reason.
    EXPECT_EQ(line.rfind("builtin," + std::to_string(seed) + ",ok,,", 0), 0u) << line;
  }
  // A finished run keeps its report, not its save.
  EXPECT_TRUE(fs::exists(one / "runs/builtin/seed-11/report.json"));
  EXPECT_FALSE(fs::exists(one / "runs/builtin/seed-11/data"));
}

TEST_F(SimulateRun, ARunOutOfFramesIsAFailedRowWithItsFolderKept) {
  const fs::path out = folder.Path() / "out";
  // 300 frames are too few to finish level 1, so both runs fail. No --seed is given, and the rows
  // are expected to count from seed 1.
  const auto r = Simulate("--levels 1-1 --runs 2 --jobs 2 --frames 300", out);
  // Exit code 1 means that runs took place and failed; refused input gives 2 instead.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  std::istringstream rows(ReadAll(out / "runs.csv"));
  std::string line;
  std::getline(rows, line);
  for (int seed = 1; seed <= 2; ++seed) {
    ASSERT_TRUE(std::getline(rows, line));
    const std::string folderName = "runs/builtin/seed-" + std::to_string(seed);
    EXPECT_EQ(line.rfind("builtin," + std::to_string(seed) +
                             ",failed,the bot finished 0 of 1 levels in 300 frames,",
                         0),
              0u)
        << line;
    // The comma in front ties the match to the start of a field, so the row has to name the folder
    // relative to the output folder.
    EXPECT_NE(line.find("," + folderName), std::string::npos) << line;
    EXPECT_TRUE(fs::is_directory(out / folderName / "data")) << folderName;
    EXPECT_TRUE(fs::exists(out / folderName / "log.txt")) << folderName;
  }
  // The page has to carry the reason as well, so a reader of the report alone learns why the runs
  // are absent from the plots.
  EXPECT_NE(ReadAll(out / "report.html").find("the bot finished 0 of 1 levels"), std::string::npos);
}

TEST_F(SimulateRun, BadInputIsRefusedWithNothingWritten) {
  const fs::path notJson = folder.Path() / "broken.json";
  std::ofstream(notJson) << "{\"inter_ad_gap\": 45,";
  const fs::path busy = folder.Path() / "busy";
  fs::create_directories(busy);
  std::ofstream(busy / "keep.txt") << "mine";
  struct Case {
    std::string args;
    fs::path out;
    std::string message;
  };
  // All the cases but the last share this folder, which is never created here: the first case that
  // makes it fails the check below.
  const fs::path fresh = folder.Path() / "fresh";
  const Case cases[] = {
      {"--runs 2 --remote-config " + Quoted(notJson), fresh, "not valid JSON: line 1"},
      {"--runs 2 --levels 2-9", fresh, "the level order has 6 levels (1-6)"},
      {"--runs 2 --levels 0-1", fresh, "the level order has 6 levels"},
      {"--runs 2 --levels 3-2", fresh, "not a range of levels"},
      {"--runs 0", fresh, "at least one run"},
      {"--runs 2 --ads sometimes", fresh, "is not fill, nofill, random or random:RATE"},
      {"--runs 2 --autoplay-style lazy", fresh, "lazy"},
      {"--runs 2", busy, "the folder is not empty (--force writes into it)"},
  };
  for (const Case& c : cases) {
    const auto r = Simulate(c.args, c.out);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_FALSE(fs::exists(fresh)) << c.args;
    EXPECT_EQ(ReadAll(busy / "keep.txt"), "mine");
    // An unchanged keep.txt alone would not reveal a new file beside it, so the entries are
    // counted too.
    EXPECT_EQ(std::distance(fs::directory_iterator(busy), fs::directory_iterator()), 1) << c.args;
  }
}

// Pixels of the first configuration's colour (solid, or its translucent fill on white) in a
// cell of the page, the legend's corner left out.
int SeriesInk(const unsigned char* png, int width, int x0, int y0) {
  using L = app::simulate::PageLayout;
  // A pixel matches when each channel is less than 14 away from the wanted one. The second colour
  // used below is the first at a quarter opacity on white: for red, 255 - 0.25 * (255 - 31) = 199.
  const auto near = [](const unsigned char* p, int r, int g, int b) {
    return std::abs(p[0] - r) < 14 && std::abs(p[1] - g) < 14 && std::abs(p[2] - b) < 14;
  };
  int ink = 0;
  for (int y = y0; y < y0 + L::kPlotHeight; ++y)
    for (int x = x0; x < x0 + L::kPlotWidth; ++x) {
      // Skips the right 40 % of the top 30 % of the plot, where the legend's own colour sample
      // would count as ink even if the plot were empty. Multiplying before dividing keeps the
      // integer arithmetic from rounding the fraction to 0.
      if (x > x0 + L::kPlotWidth * 6 / 10 && y < y0 + L::kPlotHeight * 3 / 10) continue;
      // Rows are packed at three bytes a pixel, so png must have been loaded as RGB. The cast
      // comes before the multiplication so that the offset is worked out in size_t.
      const unsigned char* p = png + (static_cast<std::size_t>(y) * width + x) * 3;
      if (near(p, 31, 119, 180) || near(p, 199, 221, 236)) ++ink;
    }
  return ink;
}

TEST_F(SimulateRun, ThePageShowsEveryPlotInAHeadlessBrowser) {
  const char* browser = nullptr;
  for (const char* b : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (fs::exists(b)) browser = b;
  // The skip leaves the test at once, before any simulation is run.
  if (!browser) GTEST_SKIP() << "no chromium (scripts/bootstrap installs it)";
  const fs::path out = folder.Path() / "out";
  const auto r = Simulate("--levels 1-1 --runs 3 --jobs 3 --ads fill", out);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string page = ReadAll(out / "report.html");
  // Self-contained: nothing for the browser to fetch, no script.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_EQ(page.find("href="), std::string::npos);

  using L = app::simulate::PageLayout;
  // The window is sized from the page's own layout constants, and the screenshot must come out at
  // exactly this size. Only then does one layout unit equal one image pixel, which the plot
  // offsets below rely on.
  const int width = L::kMargin + L::kColumns * L::kCellWidth + 20;
  const int height = L::kHeaderHeight + 3 * L::kCellHeight + 40;
  const fs::path shot = folder.Path() / "page.png";
  // The profile lies in the test's folder, so the browser neither reads nor changes the user's
  // own. Its output is discarded, which leaves the exit code and the picture as the only evidence.
  const std::string command =
      std::string(browser) +
      " --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--user-data-dir=" +
      Quoted(folder.Path() / "profile") + " --screenshot=" + Quoted(shot) +
      " --window-size=" + std::to_string(width) + "," + std::to_string(height) + " " +
      Quoted("file://" + (out / "report.html").string()) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int w = 0, h = 0, channels = 0;
  // The final 3 makes the loader return RGB whatever the file holds; channels receives the file's
  // own count and is not used.
  unsigned char* png = stbi_load(shot.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(png, nullptr) << shot;
  ASSERT_EQ(w, width);
  ASSERT_EQ(h, height);
  // The names only label failures, but their order has to follow the page's cells, row by row from
  // the left.
  const char* plots[] = {"money", "unlocks", "levels", "idle", "ads", "revenue"};
  for (int i = 0; i < 6; ++i) {
    const int x0 = L::kMargin + (i % L::kColumns) * L::kCellWidth;
    const int y0 = L::kHeaderHeight + (i / L::kColumns) * L::kCellHeight;
    // A few stray pixels of a similar colour are not enough: a drawn series has to leave more than
    // 30.
    EXPECT_GT(SeriesInk(png, w, x0, y0), 30) << plots[i];
  }
  stbi_image_free(png);
  // The test folder is temporary, so the picture can be kept by naming a target file in this
  // variable. An existing file there is overwritten.
  if (const char* keep = std::getenv("THREADLINE_KEEP_SCREENSHOT"))
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
