// What the reports beside the advertising cost when they happen (a paid impression, a level
// milestone), written to their JSON-lines files on disk, each line flushed.
//
//   EventAnalyticsLogEvent   one impression's six parameters -> one line of events.jsonl
//   AdImpressionReport       a revenue notification -> the manager's two lines
//   AttributionTrackEvent    one token -> one line of attribution.jsonl
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/JsonLinesAttribution.h"
#include "engine/services/JsonLinesEventAnalytics.h"
#include "engine/services/Services.h"
#include "game/services/AdRevenueAnalyticsManager.h"

namespace {

// A temp folder, removed afterwards.
class TempFolder {
 public:
  TempFolder()
      : _path(std::filesystem::temp_directory_path() /
              ("threadline-reporting-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

const engine::AdInfo kImpression{"0123456789abcdef", "Simulated", "level_end", 0.0123};

void EventAnalyticsLogEvent(benchmark::State& state) {
  engine::Log::InitForTests();
  TempFolder folder;
  engine::JsonLinesEventAnalytics analytics(folder.Path() / "events.jsonl");
  const auto parameters =
      game::AdRevenueAnalyticsManager::ImpressionParameters(kImpression, "Rewarded Video");
  for (auto _ : state) analytics.LogEvent("ad_impression", parameters);
}
BENCHMARK(EventAnalyticsLogEvent);

void AdImpressionReport(benchmark::State& state) {
  engine::Log::InitForTests();
  TempFolder folder;
  engine::World world;
  auto network = std::make_shared<engine::NullAdMediation>();
  engine::Services::Of(world).Install(
      {.adMediation = network,
       .eventAnalytics =
           std::make_shared<engine::JsonLinesEventAnalytics>(folder.Path() / "events.jsonl")});
  engine::GameObject::Create("AdRevenueAnalyticsManager")
      ->AddComponent<game::AdRevenueAnalyticsManager>();
  for (auto _ : state) network->RewardedRevenuePaid.Invoke("unit", kImpression);
}
BENCHMARK(AdImpressionReport);

void AttributionTrackEvent(benchmark::State& state) {
  engine::Log::InitForTests();
  TempFolder folder;
  engine::JsonLinesAttribution attribution(folder.Path() / "attribution.jsonl");
  for (auto _ : state) attribution.TrackEvent("q4t7ka");
}
BENCHMARK(AttributionTrackEvent);

}  // namespace
