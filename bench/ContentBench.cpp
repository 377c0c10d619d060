// Reading the shipped content as the game does at boot: the level order with every level file
// and every placement checked, the balance file, the upgrade sets; and the JSON parse alone,
// the reader's path-tracking parse against nlohmann's own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/tools/ExportTools.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/LevelCatalog.h"
#include "game/content/JsonReader.h"

namespace {

std::string LevelOneText() {
  std::string error;
  return *game::ReadTextFile((app::DefaultContentDir() / "levels" / "level-1.json").string(),
                             error);
}

void BM_ContentBootRead(benchmark::State& state) {
  const auto content = app::DefaultContentDir();
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto catalog = game::LevelCatalog::Load(content, errors);
    auto balance = game::BalanceFile::Load(game::BalanceFile::PathIn(content));
    auto upgrades = game::UpgradeSetFile::LoadFolder(game::UpgradeSetFile::FolderIn(content));
    if (!catalog || !balance.values || !upgrades.sets) state.SkipWithError("content did not load");
    benchmark::DoNotOptimize(catalog);
  }
}
BENCHMARK(BM_ContentBootRead)->Unit(benchmark::kMicrosecond);

void BM_ParseLevelOneReader(benchmark::State& state) {
  const std::string text = LevelOneText();
  for (auto _ : state) benchmark::DoNotOptimize(game::ParseJson(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelOneReader)->Unit(benchmark::kMicrosecond);

void BM_ParseLevelOneNlohmann(benchmark::State& state) {
  const std::string text = LevelOneText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelOneNlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
