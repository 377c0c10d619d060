// Runs the game with no window: fixed 1/60 s virtual frames, so a run is repeatable.
#pragma once

#include <ostream>

#include "app/cli/Options.h"

namespace engine {
class FrameLoop;
class World;
}  // namespace engine

namespace app {

// What a headless run sets up once the game has booted (the benchmarks of headless play use
// it too): the screen size the interface lays out for, the time scale of --speed, what only
// drawing reads left unmade, and the keys of --debug.
void PrepareHeadless(const RunOptions& options, engine::World& world, engine::FrameLoop& loop);

// Runs `options.frames` frames and prints one summary line; the exit code.
int RunHeadless(const RunOptions& options, std::ostream& out);

}  // namespace app
