// The composition root: registers the game's scenes (the boot scene with the managers
// that survive loads, then the levels) and the services the run uses.
#pragma once

#include <string>

#include "app/cli/Options.h"

namespace engine {
class World;
}

namespace app {

class GameSetup {
 public:
  explicit GameSetup(RunOptions options);
  ~GameSetup();

  // Registers the scenes, seeds the random numbers and loads the boot scene.
  bool Boot(engine::World& world);
  // Extra fields for the headless summary line (starts with a space, or empty).
  std::string SummarySuffix(engine::World& world) const;

 private:
  RunOptions _options;
};

}  // namespace app
