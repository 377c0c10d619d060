#include <gtest/gtest.h>

#include "support/RunProcess.h"

using testsupport::RunThreadline;

TEST(Cli, HelpAndVersion) {
  auto help = RunThreadline("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  EXPECT_NE(help.output.find("--frames"), std::string::npos);
  auto version = RunThreadline("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("threadline ", 0), 0u);
}

TEST(Cli, HeadlessRunPrintsOneSummaryLine) {
  auto r = RunThreadline("--headless --frames 120 --speed 2 --seed 7 --data-dir \"$(mktemp -d)\"");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("frames=120"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("game_time=4.000s"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("physics_steps=200"), std::string::npos) << r.output;
}

TEST(Cli, BadArgumentsAreClearErrors) {
  auto noFrames = RunThreadline("--headless");
  EXPECT_NE(noFrames.exitCode, 0);
  EXPECT_NE(noFrames.output.find("--frames"), std::string::npos);
  auto bad = RunThreadline("--headless --frames -3");
  EXPECT_NE(bad.exitCode, 0);
  auto unknown = RunThreadline("--no-such-flag");
  EXPECT_NE(unknown.exitCode, 0);
}
