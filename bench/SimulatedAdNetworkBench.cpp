// What the simulated ad network costs the frame: one Tick a frame, in an hour of play with
// a video every half minute and the banner refreshing (handlers subscribed to every event).
#include <benchmark/benchmark.h>

#include "engine/services/SimulatedAdNetwork.h"

namespace {

void BM_SimulatedAdNetworkHourOfTicks(benchmark::State& state) {
  constexpr int kFrames = 60 * 60 * 60;
  constexpr float kFrame = 1.0f / 60.0f;
  std::int64_t events = 0;
  for (auto _ : state) {
    engine::SimulatedAdNetwork::Settings s;
    s.videoSeconds = 5.0f;
    s.autoClose = true;
    engine::SimulatedAdNetwork ads(s);
    ads.InterstitialShown.Add([&](const std::string&) { ++events; });
    ads.InterstitialRevenuePaid.Add([&](const std::string&, const engine::AdInfo&) { ++events; });
    ads.RewardedRevenuePaid.Add([&](const std::string&, const engine::AdInfo&) { ++events; });
    ads.BannerRevenuePaid.Add([&](const std::string&, const engine::AdInfo&) { ++events; });
    ads.AdLoaded.Add([&](const std::string&) { ads.ShowBanner(); });
    ads.rewardedAdResultCallback = [&](engine::RewardedAdResult) { ++events; };
    ads.Init("key", {}, {}, {}, false);
    ads.LoadBanner();
    for (int frame = 0; frame < kFrames; ++frame) {
      ads.Tick(kFrame);
      if (frame % 1800 == 0) ads.ShowRewardedVideo();
      if (frame % 1800 == 900) ads.ShowInterstitial();
    }
    benchmark::DoNotOptimize(events);
  }
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulatedAdNetworkHourOfTicks)->Unit(benchmark::kMillisecond);

}  // namespace
