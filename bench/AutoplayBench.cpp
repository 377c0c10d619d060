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

#include "HeadlessGame.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/persistence/SaveManager.h"

namespace {

using bench::HeadlessGame;
constexpr float kFrame = HeadlessGame::kFrame;

// The game booted as the headless runner boots it, with the bot at the stick; `measure(frame)`
// runs after two minutes of play.
template <typename Measure>
void WithAutoplay(benchmark::State& state, Measure&& measure) {
  app::RunOptions options;
  options.autoplay = true;
  HeadlessGame game(options);
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  game::AutoplayBot bot;
  const auto frame = [&] {
    game.Frame([&](engine::InputState& input) { bot.Update(input, kFrame); });
  };
  for (int i = 0; i < 2 * 60 * 60; ++i) frame();
  measure(frame, bot);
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
