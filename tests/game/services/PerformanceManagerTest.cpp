/*
 * Turns fixed device figures into rendering settings and checks the outcome. Each of the narrower
 * tests puts its figures into a world's device-info service, creates the manager on an object, and
 * runs a frame before reading the world's settings, the log or the manager's getters, because the
 * profile is chosen in that first frame and not on creation. The last test boots the whole game
 * with the same kind of figures, so that the manager's choice competes with another writer of the
 * frame rate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/time/FrameLoop.h"
#include "game/services/PerformanceManager.h"
#include "support/BootedGame.h"

namespace {

using engine::DeviceFigures;
using engine::RenderQuality;
using game::PerformanceManager;
using Level = RenderQuality::Level;

// Only the memory and the processor name vary between tests. The other figures are repeated
// literally in GathersEveryFigureOfTheDevice, in its log line and its getter checks, so a change
// here must be made there too.
DeviceFigures Machine(int memoryMB, std::string processor = "Test CPU") {
  DeviceFigures f;
  f.systemMemorySize = memoryMB;
  f.processorCount = 8;
  f.processorFrequency = 2400;
  f.processorType = std::move(processor);
  f.graphicsDeviceType = DeviceFigures::GraphicsDeviceType::OpenGLCore;
  f.graphicsDeviceName = "Test GPU";
  f.graphicsDeviceVersion = "4.6";
  f.graphicsMemorySize = 2048;
  f.batteryLevel = 0.5f;
  f.batteryStatus = DeviceFigures::BatteryStatus::Charging;
  return f;
}

// A world whose device-info service answers `figures`, with one device profile on it.
struct ProfiledWorld {
  // The members are built before this body runs, so the world already exists when the calls below,
  // which take no world argument, look for the current one. The figures are installed before the
  // component is added.
  explicit ProfiledWorld(const DeviceFigures& figures) {
    engine::Services::Current().Install(
        {.deviceInfo = std::make_shared<engine::FixedDeviceInfo>(figures)});
    manager = engine::GameObject::Create("PerformanceManager")->AddComponent<PerformanceManager>();
  }
  // Must stay above `loop`, which is initialised from it: members are built in declaration order
  // and destroyed in reverse.
  engine::World world;
  engine::FrameLoop loop{world};
  PerformanceManager* manager = nullptr;
};

TEST(PerformanceManager, MemoryAloneChoosesTheProfileAndTheFrameRate) {
  struct Case {
    int memoryMB;
    Level level;
    int frameRate;
  };
  // The sizes sit on both sides of each limit: 3072 is the last Low and 3073 the first Medium,
  // 4096 the last Medium and 4097 the first High. The frame rate changes only at the lower limit,
  // from 30 to 60. A memory size of 0 counts as Low.
  for (const Case c :
       {Case{0, Level::Low, 30}, Case{2048, Level::Low, 30}, Case{3072, Level::Low, 30},
        Case{3073, Level::Medium, 60}, Case{4096, Level::Medium, 60}, Case{4097, Level::High, 60},
        Case{24102, Level::High, 60}}) {
    ProfiledWorld w(Machine(c.memoryMB));
    engine::ApplicationSettings& settings = w.world.Settings();
    // Starts at a value other than the expected 0, so the check after the frame proves that the
    // manager wrote it.
    settings.vSyncCount = 1;
    EXPECT_FALSE(settings.renderQuality.has_value()) << "nothing is chosen before the first run";
    w.loop.RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(settings.renderQuality.has_value()) << c.memoryMB;
    EXPECT_EQ(settings.renderQuality->level, c.level) << c.memoryMB;
    EXPECT_EQ(settings.targetFrameRate, c.frameRate) << c.memoryMB;
    EXPECT_EQ(settings.vSyncCount, 0) << c.memoryMB;
  }
}

TEST(PerformanceManager, TheConfiguredProfileIsMadeActiveAndItsRenderScaleLogged) {
  ProfiledWorld w(Machine(2048));
  // Set after the component is added but before its first frame, which is early enough for the
  // choice to use it. The two platforms get different scales, so picking the wrong one would show
  // in both the comparison and the log line.
  w.manager->androidLowSettings.renderScale = 0.6f;
  w.manager->iosLowSettings.renderScale = 0.3f;  // the other platform's: never chosen
  engine::LogCapture log;
  w.loop.RunFrame(1.0f / 60.0f);
  ASSERT_TRUE(w.world.Settings().renderQuality.has_value());
  EXPECT_EQ(*w.world.Settings().renderQuality, w.manager->androidLowSettings);
  EXPECT_TRUE(log.Contains("Active rendering profile low: render scale 0.6"));
  // Later frames leave the choice alone (a renderer that follows it rebuilds once).
  w.world.Settings().renderQuality = RenderQuality::For(Level::High);
  w.loop.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(w.world.Settings().renderQuality->level, Level::High);
}

TEST(PerformanceManager, GathersEveryFigureOfTheDevice) {
  ProfiledWorld w(Machine(4097, "Some CPU"));
  engine::LogCapture log;
  w.loop.RunFrame(1.0f / 60.0f);
  // One line with the figures (the window's smoke test reads the graphics device from it).
  EXPECT_TRUE(log.Contains(
      "Device: 4097 MB memory, 8 cores (Some CPU, 2400 MHz), graphics Test GPU 4.6 (2048 MB), "
      "battery 0.5 (charging)"));
  const PerformanceManager& m = *w.manager;
  EXPECT_EQ(m.SystemMemorySize(), 4097);
  EXPECT_EQ(m.ProcessorCount(), 8);
  EXPECT_EQ(m.ProcessorFrequency(), 2400);
  EXPECT_EQ(m.ProcessorType(), "Some CPU");
  EXPECT_EQ(m.GraphicsDeviceType(), DeviceFigures::GraphicsDeviceType::OpenGLCore);
  EXPECT_EQ(m.GraphicsDeviceName(), "Test GPU");
  EXPECT_EQ(m.GraphicsMemorySize(), 2048);
  EXPECT_FLOAT_EQ(m.BatteryLevel(), 0.5f);
  EXPECT_EQ(m.BatteryStatus(), DeviceFigures::BatteryStatus::Charging);
}

TEST(PerformanceManager, ASecondCopyRemovesItsOwnObject) {
  ProfiledWorld w(Machine(4097));
  engine::GameObject* second = engine::GameObject::Create("Copy");
  PerformanceManager* copy = second->AddComponent<PerformanceManager>();
  // Tests false once the object is destroyed, whereas the raw `second` and `copy` pointers must
  // not be followed after the frame below.
  engine::ObjectRef<engine::GameObject> secondRef(second);
  // Checked before any frame runs: creating the copy must not replace the first manager, even
  // while both objects still exist.
  EXPECT_EQ(PerformanceManager::Instance(), w.manager);
  EXPECT_NE(copy, w.manager);
  w.loop.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(secondRef) << "the copy's object is gone at the end of its first frame";
  EXPECT_EQ(PerformanceManager::Instance(), w.manager);
}

TEST(PerformanceManager, ProcessorCheckNamesArmOnlyForArm) {
  struct Case {
    const char* processor;
    bool logsArm;
  };
  // The expected name follows the pointer size of the test build, not the processor text, so a
  // 64-bit build expects "ARM64" even for "armv7l".
  const std::string expected = sizeof(void*) == 8 ? "ARM64" : "ARM32";
  for (const Case c : {Case{"ARMv8 Processor rev 1 (v8l)", true}, Case{"armv7l", true},
                       Case{"Cortex-A78 (aRm)", true}, Case{"AMD EPYC 7B13", false},
                       Case{"Intel(R) Core(TM) i7", false}, Case{"", false}}) {
    ProfiledWorld w(Machine(4096, c.processor));
    w.loop.RunFrame(1.0f / 60.0f);
    // Starts after the first frame, so the device and profile lines logged there stay out of the
    // exact comparison of all captured texts.
    engine::LogCapture log;
    w.manager->CheckProcessorType();
    if (c.logsArm) {
      EXPECT_EQ(log.Texts(), std::vector<std::string>{expected}) << c.processor;
    } else {
      EXPECT_TRUE(log.Texts().empty()) << c.processor;
    }
  }
}

TEST(PerformanceManager, TheBootedGamesFrameRateIsTheDeviceProfiles) {
  // The game manager sets 60 fps on the same first frame; the low-memory profile's 30 stays.
  game::BootSceneSetup setup = testsupport::TestBootSetup();
  setup.services.deviceInfo = std::make_shared<engine::FixedDeviceInfo>(Machine(2048));
  testsupport::BootedGame scene(std::move(setup));
  ASSERT_NE(PerformanceManager::Instance(), nullptr);
  // Ten frames, so that a later overwrite of the rate would be noticed as well as one in the first
  // frame.
  scene.Run(10);
  EXPECT_EQ(scene.world.Settings().targetFrameRate, 30);
  EXPECT_EQ(scene.world.Settings().vSyncCount, 0);
  ASSERT_TRUE(scene.world.Settings().renderQuality.has_value());
  EXPECT_EQ(scene.world.Settings().renderQuality->level, Level::Low);
}

}  // namespace
