/*
 * Fills the device figures from text files under the root folder, the standard library and uname.
 * Read drives it: each file is loaded whole, and small parsers pick out the fields they need. The
 * parsers take text or a folder, so they work on fixtures as well as on the live system. A missing
 * file reads as empty text, which leaves the default in place or leads on to a fallback source.
 */
#include "engine/services/HostDeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {

namespace {

// A file that cannot be opened gives the same empty text as an empty file, so callers need only
// one check.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Calls `line(key, value)` for each "key : value" line, both trimmed, until it answers false.
template <typename F>
void ForEachField(std::string_view text, F&& line) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes all that remains, so that
    // line still counts.
    const std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Only the first colon splits the row; later ones stay in the value.
    const auto colon = row.find(':');
    if (colon == std::string_view::npos) continue;
    if (!line(Trim(row.substr(0, colon)), Trim(row.substr(colon + 1)))) return;
  }
}

// The leading whole number of `text` (digits only); none when it does not start with one.
std::optional<long long> LeadingNumber(std::string_view text) {
  long long value = 0;
  // from_chars skips no leading blanks, so callers trim first. It stops at the first character
  // that does not fit: "16384 kB" gives 16384. A number too large for long long gives none.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

int ClampToInt(long long value) {
  // Clamping comes before the cast, so a huge figure becomes INT_MAX instead of wrapping, and a
  // negative one becomes 0.
  return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}

DeviceFigures::BatteryStatus StatusOf(std::string_view text) {
  using Status = DeviceFigures::BatteryStatus;
  if (text == "Charging") return Status::Charging;
  if (text == "Discharging") return Status::Discharging;
  if (text == "Not charging") return Status::NotCharging;
  if (text == "Full") return Status::Full;
  return Status::Unknown;
}

}  // namespace

int HostDeviceInfo::MemTotalMegabytes(std::string_view meminfo) {
  int megabytes = 0;
  // For "MemTotal: 8192000 kB" the value is "8192000 kB", which gives 8192000 / 1024 = 8000. The
  // walk ends at this key even when its number cannot be read, and the result is then 0.
  ForEachField(meminfo, [&](std::string_view key, std::string_view value) {
    if (key != "MemTotal") return true;
    // The kernel writes kB (kibibytes).
    if (auto kilobytes = LeadingNumber(value)) megabytes = ClampToInt(*kilobytes / 1024);
    return false;
  });
  return megabytes;
}

HostDeviceInfo::Processor HostDeviceInfo::ParseCpuInfo(std::string_view cpuinfo) {
  Processor out;
  std::string armProcessor;
  // cpuinfo repeats its fields for each core; the emptiness and zero checks keep the first usable
  // one. The walk never stops early, since the fields may come in any order.
  ForEachField(cpuinfo, [&](std::string_view key, std::string_view value) {
    if (key == "model name" && out.type.empty()) {
      out.type = std::string(value);
    } else if (key == "Processor" && armProcessor.empty()) {
      armProcessor = std::string(value);
    } else if (key == "cpu MHz" && out.megahertz == 0) {
      double mhz = 0.0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), mhz);
      if (error == std::errc() && end != value.data() && mhz > 0.0)
        out.megahertz = ClampToInt(std::llround(mhz));
    }
    return true;
  });
  // "Processor" counts only when no "model name" was found, wherever the two stood in the text.
  if (out.type.empty()) out.type = std::move(armProcessor);
  return out;
}

void HostDeviceInfo::ReadBattery(const std::filesystem::path& powerSupplyFolder,
                                 DeviceFigures& figures) {
  // With the error code, a folder that cannot be opened gives an empty range instead of an
  // exception, so the figures stay untouched.
  std::error_code ec;
  std::vector<std::filesystem::path> supplies;
  for (const auto& entry : std::filesystem::directory_iterator(powerSupplyFolder, ec))
    supplies.push_back(entry.path());
  // Directory order is the file system's; the first battery by name is the same every run.
  std::sort(supplies.begin(), supplies.end());
  for (const auto& supply : supplies) {
    if (Trim(ReadText(supply / "type")) != "Battery") continue;
    // A capacity of "87" becomes 0.87. If it cannot be read, the level stays as it was while the
    // status is still set.
    if (auto percent = LeadingNumber(Trim(ReadText(supply / "capacity"))))
      figures.batteryLevel = static_cast<float>(std::clamp<long long>(*percent, 0, 100)) / 100.0f;
    figures.batteryStatus = StatusOf(Trim(ReadText(supply / "status")));
    return;
  }
}

DeviceFigures HostDeviceInfo::Read() {
  DeviceFigures figures;
  figures.systemMemorySize = MemTotalMegabytes(ReadText(_root / "proc/meminfo"));
  // hardware_concurrency may answer 0 when the count is unknown; at least one processor is
  // reported.
  figures.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Processor processor = ParseCpuInfo(ReadText(_root / "proc/cpuinfo"));
  if (processor.megahertz == 0) {
    // Some kernels (ARM's among them) leave the clock out of cpuinfo; cpufreq has it in kHz.
    if (auto khz = LeadingNumber(
            Trim(ReadText(_root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))))
      processor.megahertz = ClampToInt(*khz / 1000);
  }
  // With no name in cpuinfo, the architecture uname reports, such as "aarch64", stands in for it.
  if (processor.type.empty()) {
    utsname name{};
    if (uname(&name) == 0) processor.type = name.machine;
  }
  figures.processorType = std::move(processor.type);
  figures.processorFrequency = processor.megahertz;
  figures.graphicsDeviceType = DeviceFigures::GraphicsDeviceType::Null;
  figures.graphicsDeviceName = kNullDeviceName;
  ReadBattery(_root / "sys/class/power_supply", figures);
  return figures;
}

}  // namespace engine
