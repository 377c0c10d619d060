// The `threadline` command line: run the game (window or headless) and the tools
// (`save …`, `export …`).
#pragma once

#include "app/cli/Options.h"

namespace app {

// The window front-end, when the executable has one.
using DesktopRunner = int (*)(const RunOptions&);

// Parses the arguments and runs what they ask for; the process exit code.
int RunCli(int argc, char** argv, DesktopRunner desktop);

}  // namespace app
