// The device profile: when it first runs it reads the machine's figures from the world's
// device-info service, turns vertical sync off and picks the target frame rate and the
// rendering profile from the system memory alone — more than 3072 MB: 60 fps, and the high
// profile above 4096 MB, else the medium one; 3072 MB or less: 30 fps and the low profile.
// The chosen profile becomes the world's active rendering profile, which the desktop's
// renderer follows (unless --quality asked for one).
//
// One instance (static Instance): a later copy removes its own object when it wakes.
#pragma once

#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/services/DeviceInfo.h"

namespace game {

class PerformanceManager : public engine::Component {
 public:
  using Level = engine::RenderQuality::Level;

  static PerformanceManager* Instance() { return _instance.Get(); }

  // The three quality profiles; their contents map the low, medium and high levels onto
  // this renderer.
  engine::RenderQuality androidLowSettings = engine::RenderQuality::For(Level::Low);
  engine::RenderQuality androidMediumSettings = engine::RenderQuality::For(Level::Medium);
  engine::RenderQuality androidHighSettings = engine::RenderQuality::For(Level::High);
  // The other platform's profiles: configured alike, never chosen.
  engine::RenderQuality iosLowSettings = engine::RenderQuality::For(Level::Low);
  engine::RenderQuality iosMediumSettings = engine::RenderQuality::For(Level::Medium);
  engine::RenderQuality iosHighSettings = engine::RenderQuality::For(Level::High);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Diagnostic, not part of the start-up: logs "ARM64" or "ARM32" (by the process's own word
  // size) when the processor's description names ARM in any case; nothing otherwise.
  void CheckProcessorType() const;

  // The figures as gathered at start (zeros and empty texts before).
  float BatteryLevel() const { return _batteryLevel; }
  engine::DeviceFigures::BatteryStatus BatteryStatus() const { return _batteryStatus; }
  engine::DeviceFigures::GraphicsDeviceType GraphicsDeviceType() const {
    return _graphicsDeviceType;
  }
  const std::string& GraphicsDeviceName() const { return _graphicsDeviceName; }
  int GraphicsMemorySize() const { return _graphicsMemorySize; }
  int ProcessorCount() const { return _processorCount; }
  int ProcessorFrequency() const { return _processorFrequency; }
  const std::string& ProcessorType() const { return _processorType; }
  int SystemMemorySize() const { return _systemMemorySize; }

 private:
  void GatherDeviceData();

  float _batteryLevel = 0.0f;
  engine::DeviceFigures::BatteryStatus _batteryStatus =
      engine::DeviceFigures::BatteryStatus::Unknown;
  engine::DeviceFigures::GraphicsDeviceType _graphicsDeviceType =
      engine::DeviceFigures::GraphicsDeviceType::Null;
  std::string _graphicsDeviceName;
  int _graphicsMemorySize = 0;
  int _processorCount = 0;
  int _processorFrequency = 0;
  std::string _processorType;
  int _systemMemorySize = 0;

  static inline engine::SingleInstance<PerformanceManager> _instance;
};

}  // namespace game
