// Tween costs per frame: 10 000 running tweens, stepped by the manager alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

void ReportPerTween(benchmark::State& state, int n) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Float tweens with the default ease, looping for ever as yoyo so none ends.
void BM_TweenFloatValues(benchmark::State& state) {
  engine::World world;
  auto& manager = world.GetSystem<engine::TweenManager>();
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                      1.0f + 0.0001f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  manager.Advance(1 / 60.f, 1 / 60.f);
  for (auto _ : state) {
    manager.Advance(1 / 60.f, 1 / 60.f);
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTween(state, n);
}
BENCHMARK(BM_TweenFloatValues)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Local moves of 10 000 transforms (each tween checks that its target is alive every step).
void BM_TweenTransformMoves(benchmark::State& state) {
  engine::World world;
  auto& manager = world.GetSystem<engine::TweenManager>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& t = engine::GameObject::Create("o")->transform();
    engine::DOLocalMove(t, glm::vec3(1, 2, 3), 2.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  manager.Advance(1 / 60.f, 1 / 60.f);
  for (auto _ : state) manager.Advance(1 / 60.f, 1 / 60.f);
  ReportPerTween(state, n);
}
BENCHMARK(BM_TweenTransformMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1 000 sequences of two moves and a callback each (sequence overhead per nested tween).
void BM_TweenSequences(benchmark::State& state) {
  engine::World world;
  auto& manager = world.GetSystem<engine::TweenManager>();
  const int n = static_cast<int>(state.range(0));
  int calls = 0;
  for (int i = 0; i < n; ++i) {
    auto& t = engine::GameObject::Create("o")->transform();
    engine::Sequence::Create()
        .Append(engine::DOLocalMove(t, glm::vec3(1, 0, 0), 0.5f))
        .Append(engine::DOLocalMove(t, glm::vec3(0, 0, 0), 0.5f))
        .AppendCallback([&calls] { ++calls; })
        .SetLoops(-1);
  }
  manager.Advance(1 / 60.f, 1 / 60.f);
  for (auto _ : state) manager.Advance(1 / 60.f, 1 / 60.f);
  ReportPerTween(state, 2 * n);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TweenSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
