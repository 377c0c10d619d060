// What the machine is: memory, processor, graphics, battery. Read once at start by the
// device profile. Headless runs read the host (/proc); the desktop adds the GL renderer and
// SDL's power information; tests give fixed figures.
#pragma once

#include <string>
#include <utility>

namespace engine {

struct DeviceFigures {
  enum class BatteryStatus { Unknown, Discharging, Charging, NotCharging, Full };
  enum class GraphicsDeviceType { Null, OpenGLCore };

  float batteryLevel = -1.0f;  // 0..1; -1: no battery
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
  GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
  std::string graphicsDeviceName;     // the GL renderer, or "Null Device" without a window
  std::string graphicsDeviceVersion;  // the GL version text
  int graphicsMemorySize = 0;         // MB; 0: unknown
  int processorCount = 0;
  int processorFrequency = 0;  // MHz; 0: unknown
  std::string processorType;
  int systemMemorySize = 0;  // MB
};

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  virtual DeviceFigures Read() = 0;
};

// Fixed figures (tests; and the stand-in, whose defaults are a mid-range machine).
class FixedDeviceInfo final : public DeviceInfo {
 public:
  FixedDeviceInfo() {
    figures.systemMemorySize = 4096;
    figures.processorCount = 4;
  }
  explicit FixedDeviceInfo(DeviceFigures f) : figures(std::move(f)) {}
  DeviceFigures Read() override { return figures; }
  DeviceFigures figures;
};

}  // namespace engine
