/*
 * Reads the device's figures once at start and turns the system memory into a frame rate and a
 * rendering profile in the world's settings. Awake decides which object is the instance, and Start
 * relies on that: only the instance gathers the figures, and the profile choice needs them first.
 */
#include "game/services/PerformanceManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace game {

namespace {

constexpr int kMediumMemoryFloorMB = 3072;  // more than this: 60 fps, medium or high
constexpr int kHighMemoryFloorMB = 4096;    // more than this: the high profile

// The switch has no default: Unknown, and a value outside the enum, both reach the return below
// it.
std::string_view StatusName(engine::DeviceFigures::BatteryStatus status) {
  using Status = engine::DeviceFigures::BatteryStatus;
  switch (status) {
    case Status::Discharging:
      return "discharging";
    case Status::Charging:
      return "charging";
    case Status::NotCharging:
      return "not charging";
    case Status::Full:
      return "full";
    case Status::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace

void PerformanceManager::Awake() {
  if (_instance && _instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
}

void PerformanceManager::OnDestroy() {
  // A copy is destroyed too, and must not clear the reference to the surviving instance.
  if (_instance.Get() == this) _instance.Reset();
}

void PerformanceManager::GatherDeviceData() {
  const engine::DeviceFigures f = engine::Services::Current().Device().Read();
  _batteryLevel = f.batteryLevel;
  _batteryStatus = f.batteryStatus;
  _graphicsDeviceType = f.graphicsDeviceType;
  _graphicsDeviceName = f.graphicsDeviceName;
  _graphicsMemorySize = f.graphicsMemorySize;
  _processorCount = f.processorCount;
  _processorFrequency = f.processorFrequency;
  _processorType = f.processorType;
  _systemMemorySize = f.systemMemorySize;
  // The version is joined on for the log line alone; the stored name stays bare. Without a version
  // there is no trailing space.
  const std::string graphics = f.graphicsDeviceVersion.empty()
                                   ? _graphicsDeviceName
                                   : _graphicsDeviceName + " " + f.graphicsDeviceVersion;
  engine::Log::Info(
      "Device: {} MB memory, {} cores ({}, {} MHz), graphics {} ({} MB), battery {} ({})",
      _systemMemorySize, _processorCount, _processorType, _processorFrequency, graphics,
      _graphicsMemorySize, _batteryLevel, StatusName(_batteryStatus));
}

void PerformanceManager::Start() {
  if (_instance.Get() != this) return;  // a copy on its way out
  GatherDeviceData();
  engine::ApplicationSettings& settings = engine::World::Current().Settings();
  settings.vSyncCount = 0;
  settings.targetFrameRate = 60;
  // Low is the starting choice, so the else branch has only the frame rate to set.
  const engine::RenderQuality* profile = &androidLowSettings;
  // Both limits are exclusive: 3072 MB gives 30 fps and low, 4096 MB gives 60 fps and medium, 4097
  // MB gives 60 fps and high.
  if (_systemMemorySize > kMediumMemoryFloorMB) {
    settings.targetFrameRate = 60;
    profile =
        _systemMemorySize > kHighMemoryFloorMB ? &androidHighSettings : &androidMediumSettings;
  } else {
    settings.targetFrameRate = 30;
  }
  settings.renderQuality = *profile;
  engine::Log::Info("Active rendering profile {}: render scale {}",
                    engine::RenderQuality::Name(profile->level), profile->renderScale);
}

void PerformanceManager::CheckProcessorType() const {
  // Folds a copy, so the stored description keeps its case; "ARMv8" is searched as "armv8".
  std::string lower(_processorType);
  // Byte-wise ASCII folding: the same on every locale.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  if (lower.find("arm") == std::string::npos) return;
  engine::Log::Info("{}", sizeof(void*) == 8 ? "ARM64" : "ARM32");
}

}  // namespace game
