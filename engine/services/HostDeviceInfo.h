// The machine's figures as Linux tells them, with no window: memory from /proc/meminfo,
// the processor from /proc/cpuinfo (its cpufreq folder when cpuinfo has no clock), the core
// count from the standard library, the first battery under /sys/class/power_supply. There
// is no graphics device without a window ("Null Device"); the desktop adds the GL one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/DeviceInfo.h"

namespace engine {

class HostDeviceInfo final : public DeviceInfo {
 public:
  // `root`: the folder that holds proc/ and sys/ ("/" on the machine, a fixture in tests).
  explicit HostDeviceInfo(std::filesystem::path root = "/") : _root(std::move(root)) {}

  DeviceFigures Read() override;

  static constexpr const char* kNullDeviceName = "Null Device";

  // MemTotal of a /proc/meminfo text in MB (rounded down); 0 when absent or unreadable.
  static int MemTotalMegabytes(std::string_view meminfo);
  struct Processor {
    std::string type;   // the first "model name" (or "Processor", as ARM kernels write it)
    int megahertz = 0;  // the first "cpu MHz", rounded; 0: not given
  };
  static Processor ParseCpuInfo(std::string_view cpuinfo);
  // The first battery's charge (0..1) and state from a power_supply folder; the figures
  // keep their "no battery" values when there is none.
  static void ReadBattery(const std::filesystem::path& powerSupplyFolder, DeviceFigures& figures);

 private:
  std::filesystem::path _root;
};

}  // namespace engine
