#include "app/cli/Cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "BuildConfig.h"
#include "app/cli/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/core/Log.h"

namespace app {

int RunCli(int argc, char** argv, DesktopRunner desktop) {
  CLI::App cli{"Threadline — run a clothing factory: carry yarn to the sewing machines, dress the "
               "mannequins, collect what customers pay and grow the factory level after level.",
               "threadline"};
  cli.set_version_flag("--version", std::string("threadline ") + threadline::build::kVersion);
  cli.footer(
      "Controls: press and drag anywhere (the floating joystick), WASD/arrow keys or a gamepad's "
      "left stick; F11 toggles fullscreen.\n"
      "Examples:\n"
      "  threadline                              play in a window\n"
      "  threadline --headless --frames 600      run ten seconds of game without a window");

  RunOptions o;
  cli.add_flag("--headless", o.headless, "Run without a window (needs --frames)");
  cli.add_option("--frames", o.frames, "Number of frames to run (60 frames per second of game time)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--speed", o.speed, "Game time scale (1 = normal, 16 = fast)")->check(CLI::Range(0.0f, 100.0f));
  cli.add_option("--seed", o.seed, "Seed of the random numbers (same seed, same run)")
      ->each([&](const std::string&) { o.seedGiven = true; });
  cli.add_option("--data-dir", o.dataDir, "Folder of the saved progress and analytics (default: $XDG_DATA_HOME/threadline)");
  cli.add_option("--remote-config", o.remoteConfig, "JSON file of remote configuration values (key -> value)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--debug", o.debug, "Enable the debug keys and the debug options window");
  cli.add_option("--screenshot", o.screenshot, "Render --frames frames, write this PNG and exit");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");

  cli.require_subcommand(0, 1);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  if (o.headless) {
    if (o.frames <= 0) {
      std::cerr << "threadline: --headless needs --frames N (N > 0)\n";
      return 2;
    }
    return RunHeadless(o, std::cout);
  }
  if (!desktop) {
    std::cerr << "threadline: this build has no window front-end; use --headless --frames N\n";
    return 2;
  }
  return desktop(o);
}

}  // namespace app
