// Headless play as `threadline --headless` runs it (HeadlessGame: the app's setup, a fresh save,
// the runner's settings), boot left out:
//   BM_HeadlessIdleFrame           the plain run: level 1 from a fresh save with nobody at the
//                                  stick, ten minutes of game time (36 000 frames, as
//                                  `--frames 36000`), µs per frame (goal: 3); the counter
//                                  gameSecondsPerSecond is the run's speed against real time
//                                  (goal: 5 000)
//   BM_AutoplayLevelsOneToThree    the bot playing levels 1 to 3 with --seed 5, as
//                                  `--autoplay --autoplay-levels 3 --seed 5`: µs per frame,
//                                  gameSecondsPerSecond (goal: 1 000), the longest frame of play
//                                  (longestFrameMs, goal: at most 8) and how many took more than
//                                  8 ms (framesOver8ms, goal: none); the frames that open a level
//                                  (the one that builds it and bakes its mesh, and the next)
//                                  apart: longestLoadFrameMs; gameSeconds
//                                  tells the run is the same run from build to build
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "HeadlessGame.h"
#include "app/headless/RunTimeline.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoplayBot.h"

namespace {

using bench::HeadlessGame;

void BM_HeadlessIdleFrame(benchmark::State& state) {
  HeadlessGame game(app::RunOptions{});
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) game.Frame();
  state.counters["gameSecondsPerSecond"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * HeadlessGame::kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(36000);

void BM_AutoplayLevelsOneToThree(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kLevels = 3;
  constexpr int kFrameCap = 400000;  // as the command's --frames
  constexpr double kLongFrameMs = 8.0;
  double frames = 0.0, gameSeconds = 0.0, longestMs = 0.0, longestLoadMs = 0.0, over = 0.0,
         totalMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();  // the boot is not play
    app::RunOptions options;
    options.autoplay = true;
    options.seed = 5;
    options.seedGiven = true;
    auto game = std::make_unique<HeadlessGame>(options);
    if (!game->error.empty()) return state.SkipWithError(game->error.c_str());
    game::AutoplayBot bot;
    app::RunTimeline timeline;
    state.ResumeTiming();
    // A level's frame counts as play from the frame after the one that opened it.
    bool loadedLastFrame = false;
    int scene = -1;
    std::size_t ends = 0;
    for (int i = 0; i < kFrameCap && static_cast<int>(timeline.LevelEnds().size()) < kLevels; ++i) {
      const Clock::time_point start = Clock::now();
      game->Frame([&](engine::InputState& input) { bot.Update(input, HeadlessGame::kFrame); });
      timeline.Observe(game->World());
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      totalMs += ms;
      const int sceneNow = game->World().Scenes().ActiveScene().BuildIndex();
      const bool loads = sceneNow != scene || timeline.LevelEnds().size() != ends;
      scene = sceneNow;
      ends = timeline.LevelEnds().size();
      if (loads || loadedLastFrame) {
        longestLoadMs = std::max(longestLoadMs, ms);
      } else {
        longestMs = std::max(longestMs, ms);
        if (ms > kLongFrameMs) ++over;
      }
      loadedLastFrame = loads;
      ++frames;
    }
    gameSeconds = game->World().TimeData().time;
    if (static_cast<int>(timeline.LevelEnds().size()) < kLevels)
      return state.SkipWithError("the bot did not finish three levels");
    state.PauseTiming();  // the world's teardown is not play either
    game.reset();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["framesPerRun"] = frames / runs;
  state.counters["gameSeconds"] = gameSeconds;
  state.counters["usPerFrame"] = totalMs * 1000.0 / frames;
  state.counters["gameSecondsPerSecond"] =
      benchmark::Counter(gameSeconds * runs, benchmark::Counter::kIsRate);
  state.counters["longestFrameMs"] = longestMs;
  state.counters["longestLoadFrameMs"] = longestLoadMs;
  state.counters["framesOver8ms"] = over / runs;
}
BENCHMARK(BM_AutoplayLevelsOneToThree)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
