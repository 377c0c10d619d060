// The autoplay bot playing the real game headless, as `threadline --headless --autoplay` runs
// it: the game booted by the app's setup on a fresh data folder (level 1, the shipped content),
// the bot reading the floor and steering the stick every frame, the whole frame loop.
//   BM_AutoplayLevelOne   µs per frame; the counter gameSecondsPerSecond is how many times
//                         faster than real time the run goes (goal: 500)
// The first two minutes of game time are played before timing starts (once), then 200 s are
// timed: a floor at work, still on level 1 (which the bot finishes in under seven minutes).
//   BM_AutoplaySaves      the same play for five game minutes from its third: how many save
//                         records the game hands to the writer and how many reach the store,
//                         per minute of game time (counters handedPerGameMinute,
//                         committedPerGameMinute)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "app/cli/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/persistence/SaveManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game booted as the headless runner boots it, in a scratch data folder, with the bot at
// the stick; `measure(frame)` runs after two minutes of play.
template <typename Measure>
void WithAutoplay(benchmark::State& state, Measure&& measure) {
  engine::Log::InitForApp(spdlog::level::err);
  char folder[] = "/tmp/threadline-autoplay-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  app::RunOptions options;
  options.headless = true;
  options.autoplay = true;
  options.dataDir = folder;
  {
    engine::World world;
    app::GameSetup setup(options);
    if (!setup.Boot(world)) {
      state.SkipWithError("the game did not boot");
      return;
    }
    engine::FrameLoop loop(world);
    loop.Input().SetScreenSize({1920.0f, 1080.0f});
    game::AutoplayBot bot;
    const auto frame = [&] {
      loop.RunFrame(kFrame, [&](engine::InputState& input) { bot.Update(input, kFrame); });
    };
    for (int i = 0; i < 2 * 60 * 60; ++i) frame();
    measure(frame, bot);
  }
  std::filesystem::remove_all(folder);
}

void BM_AutoplayLevelOne(benchmark::State& state) {
  WithAutoplay(state, [&](const auto& frame, const game::AutoplayBot& bot) {
    for (auto _ : state) frame();
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["idleShare"] =
        static_cast<double>(bot.stats().idleFrames) / static_cast<double>(bot.stats().frames);
  });
}
BENCHMARK(BM_AutoplayLevelOne)->Unit(benchmark::kMicrosecond)->Iterations(12000);

void BM_AutoplaySaves(benchmark::State& state) {
  WithAutoplay(state, [&](const auto& frame, const game::AutoplayBot&) {
    game::SaveManager* saves = game::SaveManager::Instance();
    saves->Flush();
    const game::SaveWriter& writer = *saves->Writer();
    const std::uint64_t handed = writer.HandedCount();
    const std::uint64_t committed = writer.CommittedCount();
    for (auto _ : state) frame();
    saves->Flush();
    const double minutes = static_cast<double>(state.iterations()) * kFrame / 60.0;
    state.counters["handedPerGameMinute"] =
        static_cast<double>(writer.HandedCount() - handed) / minutes;
    state.counters["committedPerGameMinute"] =
        static_cast<double>(writer.CommittedCount() - committed) / minutes;
  });
}
BENCHMARK(BM_AutoplaySaves)->Unit(benchmark::kMicrosecond)->Iterations(5 * 60 * 60);

}  // namespace
