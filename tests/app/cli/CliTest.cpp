/*
 * Runs the threadline program with whole command lines and judges it from outside, by its exit
 * code and the text it prints. The arguments hold shell syntax such as $(mktemp -d) and $(printf
 * ...), which must be expanded before the program sees them. The tests share no state. Runs that
 * are meant to succeed get a fresh data folder, while the refused ones mostly name none, because
 * they should end before using it.
 */
#include <gtest/gtest.h>

#include <regex>

#include "support/RunProcess.h"

using testsupport::RunThreadline;

TEST(Cli, HelpAndVersion) {
  auto help = RunThreadline("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  EXPECT_NE(help.output.find("--frames"), std::string::npos);
  auto version = RunThreadline("--version");
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(version.output.rfind("threadline ", 0), 0u);
  // The version and the commit built from (a `git describe` name, or "unknown").
  EXPECT_TRUE(std::regex_match(
      version.output,
      std::regex("threadline [0-9]+\\.[0-9]+\\.[0-9]+ \\(commit [A-Za-z0-9._+-]+\\)\n")))
      << version.output;
}

TEST(Cli, HeadlessRunPrintsOneSummaryLine) {
  // The fresh folder keeps an existing save out of the run.
  auto r = RunThreadline("--headless --frames 120 --speed 2 --seed 7 --data-dir \"$(mktemp -d)\"");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("frames=120"), std::string::npos) << r.output;
  // 120 frames of 1/60 s are 2 s, doubled by --speed 2 to 4 s of game time; 200 physics steps in
  // that time are 0.02 s each.
  EXPECT_NE(r.output.find("game_time=4.000s"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("physics_steps=200"), std::string::npos) << r.output;
}

// Asks only for a failing exit code, and for the missing flag's name in the first case; exact
// codes and messages are checked in the tests below.
TEST(Cli, BadArgumentsAreClearErrors) {
  auto noFrames = RunThreadline("--headless");
  EXPECT_NE(noFrames.exitCode, 0);
  EXPECT_NE(noFrames.output.find("--frames"), std::string::npos);
  auto bad = RunThreadline("--headless --frames -3");
  EXPECT_NE(bad.exitCode, 0);
  auto unknown = RunThreadline("--no-such-flag");
  EXPECT_NE(unknown.exitCode, 0);
}

// Bad values are refused with a message that quotes them harmlessly: control bytes
// escaped, long words cut.
TEST(Cli, BadValuesAreRefusedWithTheValueQuoted) {
  // Far longer than the 60 characters a message quotes, so its row expects the cut form with "..."
  // and the loop can check that the whole word is nowhere in the output.
  const std::string longWord(400, '7');
  // `message` only has to occur somewhere in the output, so a row may give just the start of the
  // expected text.
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"--speed nan", "--speed: 'nan' is not a game speed from 0 to 100"},
      {"--speed -2", "--speed: '-2' is not a game speed from 0 to 100"},
      {"--speed 1e30", "--speed: '1e30' is not a game speed from 0 to 100"},
      {"--speed inf", "--speed: 'inf' is not a game speed from 0 to 100"},
      {"--seed -1", "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
      {"--seed 18446744073709551616",
       "--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
      {"--seed " + longWord, "--seed: '" + std::string(60, '7') + "...' is not a whole number"},
      {"--data-dir ''", "--data-dir: an empty text names no folder"},
      {"--seed \"$(printf '1\\033[2J')\"", "--seed: '1\\x1b[2J' is not a whole number"},
      {"\"$(printf -- '--bad\\033[31m')\"", "--bad\\x1b[31m"},
      {"--ads sometimes", "--ads: 'sometimes' is not fill, nofill, random or random:RATE"},
      {"--ads random:1.5", "--ads: 'random:1.5' is not fill, nofill, random or random:RATE"},
      {"--ads random:", "--ads: 'random:' is not fill, nofill, random or random:RATE"},
      {"--ad-seconds -1", "--ad-seconds: '-1' is not a number of seconds from 0 to 600"},
      {"--ad-seconds nan", "--ad-seconds: 'nan' is not a number of seconds from 0 to 600"},
      {"--show-ad popup", "--show-ad: 'popup' is not interstitial, rewarded or banner"},
      {"--show-ad rewarded", "--show-ad works only with --debug in the window"},
      {"--autoplay --autoplay-style sloppy", "--autoplay-style: 'sloppy' is not expert or novice"},
      {"--autoplay-style novice", "--autoplay-style works only with --autoplay"},
  };
  for (const auto& c : cases) {
    // The leading options are a valid run by themselves, so the refusal must come from the row's
    // arguments. They also make the run headless, which is what the row "--show-ad rewarded" is
    // refused for.
    const auto r = RunThreadline("--headless --frames 1 " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;  // a bad command line, as other tools answer it
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    // The printf rows pass a real escape byte; printed raw, it could drive the terminal, so only
    // its \x1b spelling may appear.
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << c.args;
    EXPECT_EQ(r.output.find(longWord), std::string::npos) << c.args;
  }
  // The accepted side of the limits: this seed is 2^64 - 1, one below the refused
  // 18446744073709551616, and 0 is the lowest number of ad seconds.
  const auto fine = RunThreadline(
      "--headless --frames 1 --speed 16 --seed 18446744073709551615 --ads random:0.25 "
      "--ad-seconds 0 "
      "--data-dir \"$(mktemp -d)\"");
  EXPECT_EQ(fine.exitCode, 0) << fine.output;
}

// The bot steers alone: a second hand on the stick (a walk, the gate walker) is refused before
// anything runs. (The render benchmark may be the bot's: that is the busy floor's bench.)
TEST(Cli, AutoplayRefusesAnotherSteerer) {
  // /dev/null can be opened and is empty, so the walk file itself gives no cause for an error; the
  // message check confirms that the combination is what was refused.
  for (const char* other : {"--walk /dev/null", "--next-level 1"}) {
    auto r = RunThreadline(std::string("--headless --autoplay --frames 10 ") + other);
    EXPECT_EQ(r.exitCode, 2) << other << ": " << r.output;
    EXPECT_NE(r.output.find("--autoplay cannot be combined with"), std::string::npos) << r.output;
  }
  // Stopping after K levels is the bot's, headless.
  for (const char* args :
       {"--headless --frames 10 --autoplay-levels 1", "--autoplay --autoplay-levels 1"}) {
    // Each line lacks one half of the required pair: the first has no --autoplay, the second no
    // --headless. Both must get the same message.
    auto r = RunThreadline(args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
    EXPECT_NE(r.output.find("--autoplay-levels works only with --headless --autoplay"),
              std::string::npos)
        << r.output;
  }
  // Playing up to a floor first is a bench's or a screenshot's.
  auto after = RunThreadline("--headless --frames 10 --bench-after 60");
  // The run is valid apart from --bench-after, which has neither of the two options it needs.
  EXPECT_EQ(after.exitCode, 2) << after.output;
  EXPECT_NE(after.output.find("--bench-after works only with --render-bench or --screenshot"),
            std::string::npos)
      << after.output;
  auto help = RunThreadline("--help");
  EXPECT_NE(help.output.find("--autoplay"), std::string::npos);
}
