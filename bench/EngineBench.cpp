// Engine costs that every frame pays: component updates, waiting routines, pooled spawns,
// a manager's Instance().
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "game/core/PoolManager.h"

namespace {

// Three benchmarks each build their own World before the first GameObject::Create, since Create is
// given no world. Two fill it with n updating components or n waiting routines and time
// World::Step at 1/60 s; the third never steps and times a Spawn with its Despawn.
struct Ticker : engine::Component {
  float acc = 0;
  void Update() override { acc += engine::Time::DeltaTime(); }
};

// 10 000 objects with one updating component each: time per component update.
void BM_FrameLoopComponentUpdate(benchmark::State& state) {
  engine::World world;
  engine::FrameLoop loop{world};
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("o")->AddComponent<Ticker>();
  loop.RunFrame(1 / 60.f);
  for (auto _ : state) loop.RunFrame(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopComponentUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame loop's own cost around the step: a world with no objects, so no interface, no
// joystick and no ad network of its own (the null one is ticked) — what every benchmark and
// test frame pays beyond World::Step.
void BM_FrameLoopEmptyWorld(benchmark::State& state) {
  engine::World world;
  engine::FrameLoop loop{world};
  loop.RunFrame(1 / 60.f);
  for (auto _ : state) loop.RunFrame(1 / 60.f);
}
BENCHMARK(BM_FrameLoopEmptyWorld)->Unit(benchmark::kNanosecond);

struct Sleeper : engine::Component {
  engine::Routine Wait() {
    // A routine that wakes waits again, so the count stays at n; 1000 s is 60,000 steps, so nearly
    // every step finds them still waiting.
    for (;;) co_await engine::WaitForSeconds(1000.0f);
  }
};

// 10 000 live routines waiting on game time: cost per routine per frame.
void BM_RoutinesWaitingOnGameTime(benchmark::State& state) {
  engine::World world;
  engine::FrameLoop loop{world};
  const int n = static_cast<int>(state.range(0));
  auto* holder = engine::GameObject::Create("holder");
  auto* s = holder->AddComponent<Sleeper>();
  for (int i = 0; i < n; ++i) s->StartRoutine(s->Wait());
  loop.RunFrame(1 / 60.f);
  for (auto _ : state) loop.RunFrame(1 / 60.f);
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesWaitingOnGameTime)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Spawn + despawn of a pooled object with a parent and a position.
void BM_PoolSpawnDespawn(benchmark::State& state) {
  engine::Log::Get().set_level(spdlog::level::off);
  engine::World world;
  game::PoolManager* pm = nullptr;
  {
    engine::LifecycleBatch batch;
    pm = engine::GameObject::Create("Pools")->AddComponent<game::PoolManager>();
    game::PoolManager::ObjectPool money;
    money.poolType = game::Pools::Types::Money;
    money.maximumInstances = 64;
    // Each instance is a note with one child, so a spawn moves a small hierarchy, not a lone
    // object.
    money.copyTemplate = [](engine::Transform* parent) {
      auto* note = engine::GameObject::Create("Note", parent);
      engine::GameObject::Create("Mesh", &note->transform());
      return note;
    };
    pm->pools.push_back(money);
  }
  auto* stack = engine::GameObject::Create("Stack");
  stack->transform().SetPosition({3, 0, 1});
  const glm::vec3 at(3, 0.5f, 1);
  for (auto _ : state) {
    // The note goes back within the same iteration, so one at most is out and the limit of 64 is
    // not reached.
    auto* note = pm->Spawn(game::Pools::Types::Money, at, std::nullopt, &stack->transform());
    pm->Despawn(game::Pools::Types::Money, note);
  }
  engine::Log::Get().set_level(spdlog::level::info);
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kNanosecond);

// A manager's Instance() as game code calls it many times a frame: the world's slot of its kind
// (a plain weak reference beside it for comparison).
struct Manager : engine::Component {
  static inline engine::SingleInstance<Manager> instance;
};
void BM_SingleInstanceLookup(benchmark::State& state) {
  engine::World world;
  Manager* manager = engine::GameObject::Create("Manager")->AddComponent<Manager>();
  Manager::instance = manager;
  for (auto _ : state) benchmark::DoNotOptimize(Manager::instance.Get());
}
BENCHMARK(BM_SingleInstanceLookup)->Unit(benchmark::kNanosecond);

void BM_ObjectRefLookup(benchmark::State& state) {
  engine::World world;
  const engine::ObjectRef<Manager> ref =
      engine::GameObject::Create("Manager")->AddComponent<Manager>();
  for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_ObjectRefLookup)->Unit(benchmark::kNanosecond);

}  // namespace
