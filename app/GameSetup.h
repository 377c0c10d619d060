// The composition root: opens the data folder and the content, chooses the services the
// run uses (the store on disk, the --remote-config file, analytics, event analytics and
// attribution in the data folder, the front-end's haptics, review dialog and device figures),
// registers the level scenes and opens the boot scene (BootScene).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/cli/Options.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace engine {
class DeviceInfo;
class Haptics;
class InAppReview;
class World;
}  // namespace engine

namespace app {

// The simulated ad network of a run: the mode of --ads, videos of --ad-seconds (5 s in the
// window, none headless), its own stream seeded from --seed (a window without --seed: any
// seed), closing each ad by itself when no person watches (headless, the window's autoplay).
engine::SimulatedAdNetwork::Settings AdNetworkSettings(const RunOptions& options);

class GameSetup {
 public:
  // `haptics`: the front-end's (the desktop rumbles a gamepad); none: nothing vibrates.
  // `review`: the front-end's in-app review (the desktop's dialog); none: the review is
  // logged and answered at once.
  explicit GameSetup(RunOptions options, std::shared_ptr<engine::Haptics> haptics = nullptr,
                     std::shared_ptr<engine::InAppReview> review = nullptr);

  // Opens the data folder, registers the scenes, seeds the random numbers and loads the
  // boot scene. False (with the reason on stderr) when the data folder is unusable.
  bool Boot(engine::World& world);
  // The front-end's device figures (the desktop adds the GL renderer and SDL's battery); none:
  // the host's, read from /proc and /sys. Before Boot.
  void UseDeviceInfo(std::shared_ptr<engine::DeviceInfo> deviceInfo) {
    _deviceInfo = std::move(deviceInfo);
  }
  const std::filesystem::path& DataDir() const { return _dataDir; }
  // Why a level scene loaded empty (its placements could not be built: the balance gives a
  // pad no price), for the front-end to say; empty while every level was built.
  const std::string& LevelFailure() const { return *_levelFailure; }
  // Extra fields for the headless summary line (starts with a space, or empty).
  std::string SummarySuffix(engine::World& world) const;

 private:
  RunOptions _options;
  std::shared_ptr<engine::Haptics> _haptics;
  std::shared_ptr<engine::DeviceInfo> _deviceInfo;
  std::shared_ptr<engine::InAppReview> _review;
  std::filesystem::path _dataDir;
  std::shared_ptr<std::string> _levelFailure = std::make_shared<std::string>();
};

}  // namespace app
