// The simulated ad network each kind of run gets from its command line.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"
#include "support/ScratchDir.h"

namespace {

using Mode = engine::SimulatedAdNetwork::Settings::Mode;

app::RunOptions Options(bool headless, bool autoplay, const char* ads = "random",
                        float adSeconds = -1.0f) {
  app::RunOptions o;
  o.headless = headless;
  o.autoplay = autoplay;
  o.ads = ads;
  o.adSeconds = adSeconds;
  return o;
}

TEST(GameSetup, EachRunGetsTheAdNetworkItsCommandLineAsks) {
  const struct {
    const char* name;
    app::RunOptions options;
    Mode mode;
    float fillRate;
    float videoSeconds;
    bool autoClose;
  } cases[] = {
      // Headless runs finish videos at once and close them themselves; a window plays them.
      {"headless", Options(true, false), Mode::Random, 0.85f, 0.0f, true},
      {"window", Options(false, false), Mode::Random, 0.85f, 5.0f, false},
      {"window autoplay", Options(false, true), Mode::Random, 0.85f, 5.0f, true},
      {"headless, timed videos", Options(true, false, "nofill", 3.0f), Mode::NoFill, 0.0f, 3.0f,
       true},
      {"window, untimed", Options(false, false, "random:0.3", 0.0f), Mode::Random, 0.3f, 0.0f,
       false},
      {"window, fill", Options(false, false, "fill"), Mode::Fill, 1.0f, 5.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto s = app::AdNetworkSettings(c.options);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_FLOAT_EQ(s.fillRate, c.fillRate);
    EXPECT_FLOAT_EQ(s.videoSeconds, c.videoSeconds);
    EXPECT_EQ(s.autoClose, c.autoClose);
  }
}

// --seed replays the network too; seeds that differ only in their high half differ.
TEST(GameSetup, TheAdNetworksSeedFollowsTheRunsSeed) {
  auto seeded = [](std::uint64_t seed) {
    app::RunOptions o;
    o.headless = true;
    o.seed = seed;
    return app::AdNetworkSettings(o).seed;
  };
  EXPECT_EQ(seeded(7), seeded(7));
  EXPECT_NE(seeded(7), seeded(8));
  EXPECT_NE(seeded(7), seeded(7 + (std::uint64_t{1} << 32)));
}

// A level scene that could not be built (a pad the balance gives no price) is no silent empty
// floor: the setup says which level and why, for the window to show and the headless run to
// end with a failure.
TEST(GameSetup, ALevelThatCannotBeBuiltIsSaid) {
  testsupport::ScratchDir dir;
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.Path().string();
  engine::World world;
  app::GameSetup setup(o);
  ASSERT_TRUE(setup.Boot(world));
  // What the boot's checks keep from happening: a balance without level 1's machine prices.
  game::BalanceValues balance = game::GameDataManager::instance()->Values();
  balance.levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries.clear();
  game::GameDataManager::instance()->Configure(balance);
  engine::FrameLoop loop(world);
  for (int i = 0; i < 10 && setup.LevelFailure().empty(); ++i) loop.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(setup.LevelFailure().rfind("'Level 1' could not be built: ", 0), 0u)
      << setup.LevelFailure();
  EXPECT_NE(setup.LevelFailure().find("the balance gives no price for a SewingMachine pad"),
            std::string::npos)
      << setup.LevelFailure();
}

}  // namespace
