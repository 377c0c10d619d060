// Started with no display to show a window on, the game must say so and stop, not run
// unseen at full speed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/ScratchDir.h"

namespace {

TEST(NoDisplayTest, SaysSoPointsToHeadlessAndExitsNonZero) {
  testsupport::ScratchDir data;
  // --frames bounds the run should a window open after all (and a timeout any hang).
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 '" +
                              std::string(THREADLINE_BINARY) + "' --frames 30 --data-dir '" +
                              data.Path().string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_NE(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(WEXITSTATUS(status), 124) << "timed out:\n" << output;
  EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

}  // namespace
