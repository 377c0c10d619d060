// Runs the game with no window: fixed 1/60 s virtual frames, so a run is repeatable.
#pragma once

#include <ostream>

#include "app/cli/Options.h"

namespace app {

// Runs `options.frames` frames and prints one summary line; the exit code.
int RunHeadless(const RunOptions& options, std::ostream& out);

}  // namespace app
