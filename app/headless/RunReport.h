// The JSON account of a headless run, written once when the run ends: what is on the floor
// (rollers, machines, boxes, the avatar, models), the money and level counter of the saved
// progress, and totals. It reads the floor through the components' public accessors only.
// The format is documented in the README ("Run report"); new kinds of record are added as
// new keys, so readers ignore keys they do not know.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
}

namespace app {

class RunReport {
 public:
  static constexpr int kFormat = 1;

  // What the runner knows about the run itself.
  struct Run {
    std::int64_t frames = 0;
    double gameTime = 0.0;
    std::int64_t physicsSteps = 0;
    std::uint64_t seed = 0;
    float speed = 1.0f;
    bool debug = false;
  };

  // Takes the account of `world` as it stands now.
  static nlohmann::ordered_json Collect(engine::World& world, const Run& run);

  // Empty when a report can be written at `path` (its folder exists and is writable, and
  // what stands at `path`, if anything, is a regular file or a symbolic link: never a
  // folder, a device or a FIFO); otherwise why not. Checked before the run, so that a long run
  // does not end without its report.
  static std::string CheckWritable(const std::filesystem::path& path);

  // Writes `report` to `path` atomically: a temporary file in the same folder, then a rename,
  // so a reader never sees half a report and an existing symbolic link at `path` is replaced,
  // never followed; what is not a regular file or a link is left alone. False with `error`
  // set when it fails.
  static bool Write(const nlohmann::ordered_json& report, const std::filesystem::path& path,
                    std::string& error);
};

}  // namespace app
