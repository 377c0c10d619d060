// Production line costs: a pooled garment taken and given back (its reset included), and
// sewing arms at work with their needles growing the pattern, per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/core/PoolManager.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/SewingArmPrefab.h"
#include "game/production/ClothController.h"
#include "game/production/RoboticArmController.h"

namespace {

// Spawn of a garment onto a machine's sewing spot (parent, position, rotation) and its despawn,
// which resets its look and pose.
void BM_GarmentSpawnDespawn(benchmark::State& state) {
  engine::Log::Get().set_level(spdlog::level::off);
  engine::World world;
  game::PoolManager* pm = nullptr;
  {
    engine::LifecycleBatch batch;
    pm = engine::GameObject::Create("Pools")->AddComponent<game::PoolManager>();
    game::GarmentPrefab::AddPools(pm->pools, 8);
  }
  auto* machine = engine::GameObject::Create("Machine");
  machine->transform().SetPosition({3, 0, 1});
  const glm::vec3 at(3.2f, 0.9f, 0.9f);
  const glm::quat turn = engine::QuatFromEuler({0, 180, 0});
  for (auto _ : state) {
    auto* cloth = pm->Spawn(game::Pools::Types::Hoodie, at, turn, &machine->transform());
    pm->Despawn(game::Pools::Types::Hoodie, cloth);
  }
  engine::Log::Get().set_level(spdlog::level::info);
}
BENCHMARK(BM_GarmentSpawnDespawn)->Unit(benchmark::kNanosecond);

// A machine that starts the next cloth as soon as the arm finishes one.
class EndlessMachine : public engine::Component, public game::RoboticArmController::Machine {
 public:
  game::RoboticArmController* arm = nullptr;
  game::ClothController* cloth = nullptr;
  void ChangeColorOfCloth() override {}
  void StartDecreaseSplines(float) override {}
  void FinishSewing() override { arm->StartSewing(cloth, 1); }
};

// `n` machines' arms sweeping (tweens) with their needles lowering "_tile" (an update each):
// the frame cost of the arms and needles alone.
void BM_SewingArmsAtWork(benchmark::State& state) {
  engine::World world;
  engine::FrameLoop loop{world};
  const int n = static_cast<int>(state.range(0));
  std::vector<EndlessMachine*> machines;
  {
    engine::LifecycleBatch batch;
    for (int i = 0; i < n; ++i) {
      auto* root = engine::GameObject::Create("Machine");
      root->transform().SetPosition({3.0f * static_cast<float>(i), 0, 0});
      auto* m = root->AddComponent<EndlessMachine>();
      m->arm = game::SewingArmPrefab::Build(&root->transform())
                   ->GetComponent<game::RoboticArmController>();
      m->cloth = game::GarmentPrefab::Build(game::Enums::ClothType::Tshirt,
                                            game::Pools::Types::Tshirt, &root->transform())
                     ->GetComponent<game::ClothController>();
      machines.push_back(m);
    }
  }
  loop.RunFrame(1 / 60.f);
  for (int i = 0; i < n; ++i) {
    machines[static_cast<std::size_t>(i)]->arm->UpgradeSpeed(1.0f +
                                                             0.25f * static_cast<float>(i % 4));
    machines[static_cast<std::size_t>(i)]->arm->StartSewing(
        machines[static_cast<std::size_t>(i)]->cloth, 1);
  }
  for (auto _ : state) loop.RunFrame(1 / 60.f);
  state.counters["ns_per_arm"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SewingArmsAtWork)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
