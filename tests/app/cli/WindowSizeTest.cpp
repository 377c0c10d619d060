/*
 * Checks the window size text twice: directly through the parser with a table of good and bad
 * texts, then through the whole program, where a bad value must end the run with a failure code.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/cli/WindowSize.h"
#include "support/RunProcess.h"

namespace app {
namespace {

TEST(WindowSizeTest, ReadsWidthByHeightAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    int width, height;  // 0: refused
  };
  // The pairs around the limits fix the range of a side at 64 to 16384: 64 and 16384 are read, 63
  // and 16385 refused.
  const Case cases[] = {
      {"1280x720", 1280, 720},
      {"720x1280", 720, 1280},
      {"64x64", 64, 64},
      {"16384x64", 16384, 64},
      {"63x720", 0, 0},
      {"1280x16385", 0, 0},
      {"1280", 0, 0},
      {"x720", 0, 0},
      {"1280x", 0, 0},
      {"1280X720", 0, 0},
      {" 1280x720", 0, 0},
      {"1280x720x2", 0, 0},
      {"-1280x720", 0, 0},
      {"12.5x720", 0, 0},
      {"99999999999x720", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    auto size = ParseWindowSize(c.text);
    // A zero width in the table marks a refusal, so the optional must be empty exactly then, and
    // the size is read only when there is one.
    ASSERT_EQ(size.has_value(), c.width != 0);
    if (!size) continue;
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
  }
}

TEST(WindowSizeTest, WindowOptionsRefuseBadValuesBeforeAnythingRuns) {
  for (const char* args :
       {"--window-size 10x10 --headless --frames 1", "--quality ultra --headless --frames 1",
        "--render-bench 0 --headless --frames 1", "--render-bench -5 --headless --frames 1"}) {
    auto r = testsupport::RunThreadline(args);
    EXPECT_NE(r.exitCode, 0) << args << "\n" << r.output;
  }
  auto help = testsupport::RunThreadline("--help");
  for (const char* option : {"--window-size", "--screenshot-resize", "--quality", "--render-bench"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace app
