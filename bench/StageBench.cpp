// What a stage opening or a bought machine costs: the navigation mesh of level 1 baked again
// with a solid come or gone (agents walking on it carry over), once per stage or pad, so a few
// milliseconds are fine and a hitch of a frame or more is not. A rebake builds only the tiles
// the solid touches; the level's first bake builds them all.
//   BM_StageRebakeLevelOne/N   a machine-sized solid in the middle of the floor switched on or
//                              off before each rebake, N agents walking
//   BM_FullBakeLevelOne        every tile, as when the level opens
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/tools/ExportTools.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"
#include "game/level/LevelNavMesh.h"

namespace {

using namespace engine;

void BM_StageRebakeLevelOne(benchmark::State& state) {
  World world;
  FrameLoop loop{world};
  std::vector<std::string> errors;
  auto level =
      game::ReadLevelFile((app::DefaultContentDir() / "levels" / "level-1.json").string(), errors);
  if (!level) std::abort();
  {
    LifecycleBatch batch;
    if (!game::LevelLoader::Build(*level)) std::abort();
  }
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* walker = GameObject::Create("walker");
    walker->transform().SetPosition({-9.0f + 0.45f * static_cast<float>(i % 40), 0.0f,
                                     -8.5f + 0.9f * static_cast<float>(i / 40)});
    walker->AddComponent<NavMeshAgent>();
  }
  GameObject* solid = GameObject::Create("bought machine");
  solid->transform().SetPosition({0.5f, 0.0f, 1.0f});
  solid->AddComponent<BoxCollider>()->size = {1.6f, 1.0f, 1.2f};
  loop.RunFrame(1.0f / 60.0f);  // the level starts: its first bake
  auto* navMesh = FindObjectOfType<game::LevelNavMesh>();
  if (!navMesh || !navMesh->Baked()) std::abort();
  for (auto _ : state) {
    solid->SetActive(!solid->ActiveSelf());
    benchmark::DoNotOptimize(navMesh->Bake());
  }
}
BENCHMARK(BM_StageRebakeLevelOne)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_FullBakeLevelOne(benchmark::State& state) {
  World world;
  std::vector<std::string> errors;
  auto level =
      game::ReadLevelFile((app::DefaultContentDir() / "levels" / "level-1.json").string(), errors);
  if (!level) std::abort();
  {
    LifecycleBatch batch;
    if (!game::LevelLoader::Build(*level)) std::abort();
  }
  FrameLoop loop(world);
  loop.RunFrame(1.0f / 60.0f);
  auto* navMesh = FindObjectOfType<game::LevelNavMesh>();
  if (!navMesh) std::abort();
  NavMeshGeometry geometry;
  geometry.AddFloor(navMesh->floorMin, navMesh->floorMax);
  NavigationSystem::AddSceneObstacles(geometry);
  for (auto _ : state) benchmark::DoNotOptimize(NavMeshBaker::Bake(geometry));
}
BENCHMARK(BM_FullBakeLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace
