/*
 * Checks how a machine's memory, processor and battery figures are read from Linux's /proc and
 * /sys text files. The parsing functions are fed strings directly, while the battery reader and
 * the full Read() are pointed at a scratch folder laid out like the real tree. Missing or
 * malformed input must give a defined unknown value: 0 for numbers, -1 for the battery level.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/HostDeviceInfo.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

using testsupport::ScratchDir;
using Status = DeviceFigures::BatteryStatus;

// Creates the missing folders on the way to the file. The stream is a temporary that closes at the
// end of its statement, so the text is on disk before the code under test reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(HostDeviceInfo, MemTotalIsReadInMegabytes) {
  struct Case {
    const char* meminfo;
    int megabytes;
  };
  // Kilobytes are divided by 1024 and the rest is dropped: 24680640 / 1024 = 24102.19 gives 24102.
  // A total below one megabyte therefore gives 0, the same value as an unknown one.
  for (const Case c : {
           Case{"MemTotal:       24680640 kB\nMemFree:         4048972 kB\n", 24102},
           Case{"MemFree: 1 kB\nMemTotal: 3145728 kB\n", 3072},  // not the first line
           Case{"MemTotal: 3146751 kB\n", 3072},                 // rounded down, never up
           Case{"MemTotal: 1023 kB\n", 0},
           Case{"MemFree: 4048972 kB\n", 0},  // no total: unknown
           Case{"MemTotal: lots\n", 0},
           Case{"", 0},
       }) {
    EXPECT_EQ(HostDeviceInfo::MemTotalMegabytes(c.meminfo), c.megabytes) << c.meminfo;
  }
}

TEST(HostDeviceInfo, ProcessorIsTheFirstCoresModelAndClock) {
  const auto x86 = HostDeviceInfo::ParseCpuInfo(
      "processor\t: 0\nmodel name\t: AMD EPYC 7B13\ncpu MHz\t\t: 2596.598\n\n"
      "processor\t: 1\nmodel name\t: Other\ncpu MHz\t\t: 1200.000\n");
  EXPECT_EQ(x86.type, "AMD EPYC 7B13");
  // The clock is rounded to the nearest megahertz, 2596.598 to 2597, unlike the memory size. The
  // second core's model and clock must not overwrite the first's.
  EXPECT_EQ(x86.megahertz, 2597);

  // ARM kernels name the processor under "Processor" and often give no clock.
  const auto arm = HostDeviceInfo::ParseCpuInfo(
      "Processor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 0\nBogoMIPS\t: 38.40\n");
  // The keys differ only in case here, so the core number 0 in the "processor" line must not be
  // taken for the name.
  EXPECT_EQ(arm.type, "ARMv7 Processor rev 4 (v7l)");
  EXPECT_EQ(arm.megahertz, 0);

  const auto garbled = HostDeviceInfo::ParseCpuInfo("cpu MHz : fast\nno colon here\n");
  EXPECT_EQ(garbled.type, "");
  EXPECT_EQ(garbled.megahertz, 0);
}

TEST(HostDeviceInfo, BatteryIsTheFirstBatteryByName) {
  struct Supply {
    const char* name;
    const char* type;
    const char* capacity;  // nullptr: no file
    const char* status;
  };
  struct Case {
    const char* what;
    std::vector<Supply> supplies;
    float level;
    Status status;
  };
  // The capacity is a percentage, with or without a line end, divided by 100 and capped at 1: 57
  // gives 0.57 and 140 gives 1. A level of -1 means no reading, and the status is read
  // independently of it. BAT1 is written before BAT0 in one case because a folder listing has no
  // guaranteed order, so the choice has to go by name.
  const std::vector<Case> cases = {
      {"no power supplies at all", {}, -1.0f, Status::Unknown},
      {"mains only", {{"AC", "Mains", nullptr, nullptr}}, -1.0f, Status::Unknown},
      {"one battery discharging",
       {{"AC", "Mains", nullptr, nullptr}, {"BAT0", "Battery", "57\n", "Discharging\n"}},
       0.57f,
       Status::Discharging},
      {"two batteries: BAT0 before BAT1",
       {{"BAT1", "Battery", "10", "Charging"}, {"BAT0", "Battery", "100", "Full"}},
       1.0f,
       Status::Full},
      {"not charging", {{"BAT0", "Battery", "80", "Not charging"}}, 0.8f, Status::NotCharging},
      {"odd values", {{"BAT0", "Battery", "140", "Exploding"}}, 1.0f, Status::Unknown},
      {"no capacity file", {{"BAT0", "Battery", nullptr, "Charging"}}, -1.0f, Status::Charging},
  };
  for (const Case& c : cases) {
    // A new folder for each case, otherwise a battery from an earlier case would still be found.
    ScratchDir dir;
    for (const Supply& s : c.supplies) {
      Write(dir / s.name / "type", s.type);
      if (s.capacity) Write(dir / s.name / "capacity", s.capacity);
      if (s.status) Write(dir / s.name / "status", s.status);
    }
    DeviceFigures figures;
    HostDeviceInfo::ReadBattery(dir.Path(), figures);
    EXPECT_FLOAT_EQ(figures.batteryLevel, c.level) << c.what;
    EXPECT_EQ(figures.batteryStatus, c.status) << c.what;
  }
}

TEST(HostDeviceInfo, ReadsAFilledMachineAndAnEmptyOne) {
  ScratchDir root;
  Write(root / "proc/meminfo", "MemTotal: 8388608 kB\n");
  Write(root / "proc/cpuinfo", "model name : Test CPU\n");  // no clock here: cpufreq has it
  // cpufreq states kilohertz, so 3400000 becomes the 3400 MHz expected below.
  Write(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3400000\n");
  Write(root / "sys/class/power_supply/BAT0/type", "Battery\n");
  Write(root / "sys/class/power_supply/BAT0/capacity", "42\n");
  Write(root / "sys/class/power_supply/BAT0/status", "Charging\n");
  const DeviceFigures f = HostDeviceInfo(root.Path()).Read();
  EXPECT_EQ(f.systemMemorySize, 8192);
  EXPECT_EQ(f.processorType, "Test CPU");
  EXPECT_EQ(f.processorFrequency, 3400);
  // The count gets just a lower bound, as no file in the scratch tree lays down a number of cores.
  EXPECT_GE(f.processorCount, 1);
  EXPECT_EQ(f.graphicsDeviceType, DeviceFigures::GraphicsDeviceType::Null);
  EXPECT_EQ(f.graphicsDeviceName, "Null Device");
  EXPECT_EQ(f.graphicsMemorySize, 0);
  EXPECT_FLOAT_EQ(f.batteryLevel, 0.42f);
  EXPECT_EQ(f.batteryStatus, Status::Charging);

  // A root without any of the files (a container hiding /proc): unknowns, never a failure.
  ScratchDir empty;
  const DeviceFigures none = HostDeviceInfo(empty.Path()).Read();
  EXPECT_EQ(none.systemMemorySize, 0);
  EXPECT_EQ(none.processorFrequency, 0);
  EXPECT_FALSE(none.processorType.empty());  // the machine's architecture stands in
  EXPECT_FLOAT_EQ(none.batteryLevel, -1.0f);

  // This machine's own figures.
  const DeviceFigures host = HostDeviceInfo().Read();
  // The values depend on where the test runs, so it can ask only that something was found.
  EXPECT_GT(host.systemMemorySize, 0);
  EXPECT_FALSE(host.processorType.empty());
}

}  // namespace
}  // namespace engine
