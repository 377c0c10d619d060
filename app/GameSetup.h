// The composition root: registers the game's scenes (the boot scene with the managers
// that survive loads, then the levels) and the services the run uses.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/cli/Options.h"

namespace engine {
class World;
class KeyValueStore;
}  // namespace engine

namespace app {

class GameSetup {
 public:
  explicit GameSetup(RunOptions options);
  ~GameSetup();

  // Opens the data folder, registers the scenes, seeds the random numbers and loads the
  // boot scene. False (with the reason on stderr) when the data folder is unusable.
  bool Boot(engine::World& world);
  const std::filesystem::path& DataDir() const { return _dataDir; }
  // Extra fields for the headless summary line (starts with a space, or empty).
  std::string SummarySuffix(engine::World& world) const;

 private:
  RunOptions _options;
  std::filesystem::path _dataDir;
  std::shared_ptr<engine::KeyValueStore> _store;
  struct Services;
  std::unique_ptr<Services> _services;  // restored to what they were when this goes
};

}  // namespace app
