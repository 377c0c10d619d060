// Frame cost of level 1 as shipped, headless and opened by the game's boot scene: the floor, its
// objects and the avatar walking circles by joystick, plus N navigation agents (customers, workers)
// each sent to a random point again whenever it arrives, and trigger pads added until the level
// holds 500 triggers.
//   BM_LevelOneFrame/N    µs per frame with N agents (goal: 250 µs at 200)
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/tools/ExportTools.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/content/LevelDefinition.h"
#include "game/content/LevelLoader.h"
#include "game/core/BootScene.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTriggers = 500;
constexpr int kLevelId = 2;  // level scenes start at build index 2

struct Wanderer : Component {
  RandomGenerator* random = nullptr;
  glm::vec2 min{0.0f}, max{0.0f};
  NavMeshAgent* agent = nullptr;
  void Start() override { agent = gameObject().GetComponent<NavMeshAgent>(); }
  void Update() override {
    if (agent->HasPath() || agent->PathPending()) return;
    agent->SetDestination({random->Range(min.x, max.x), 0.0f, random->Range(min.y, max.y)});
  }
};

struct Level {
  std::unique_ptr<World> world;
  FloatingJoystick* joystick = nullptr;
  float time = 0.0f;

  void Step() {
    // Circles: the joystick's direction turns once every four seconds.
    time += kFrame;
    joystick->SetVirtualInput({std::cos(time * 1.57f), std::sin(time * 1.57f)});
    world->Step(kFrame);
  }
};

Level BuildLevel(int agents, RandomGenerator& rng) {
  Level level;
  level.world = std::make_unique<World>();
  std::vector<std::string> errors;
  auto definition =
      game::ReadLevelFile((app::DefaultContentDir() / "levels" / "level-1.json").string(), errors);
  if (!definition) {
    Log::Error("{}", errors.empty() ? "level-1.json did not read" : errors[0]);
    std::abort();
  }
  const glm::vec2 min = definition->floorCenter - definition->floorSize * 0.5f + 0.5f;
  const glm::vec2 max = definition->floorCenter + definition->floorSize * 0.5f - 0.5f;
  // The game's boot (its managers and the HUD, over an in-memory store) opens level 1.
  const auto content = app::DefaultContentDir();
  auto balance = game::BalanceFile::Load(game::BalanceFile::PathIn(content));
  auto upgradeSets = game::UpgradeSetFile::LoadFolder(game::UpgradeSetFile::FolderIn(content));
  if (!balance.values || !upgradeSets.sets) {
    Log::Error("the shipped balance or upgrade sets did not read");
    std::abort();
  }
  game::BootSceneSetup boot;
  boot.services.keyValueStore = std::make_shared<MemoryKeyValueStore>();
  boot.balance = std::move(*balance.values);
  boot.upgradeSets = std::move(*upgradeSets.sets);
  boot.levelOrder = {{kLevelId, "Level1"}};
  level.world->Scenes().Register(
      kLevelId, "Level1", [level1 = *definition](Scene&) { game::LevelLoader::Build(level1); });
  if (!game::BootScene::Open(*level.world, std::move(boot))) std::abort();
  for (int i = 0; i < 30 && level.world->Scenes().ActiveScene().Name() != "Level1"; ++i)
    level.world->Step(kFrame);
  level.world->Step(kFrame);  // the level starts: its navmesh bakes
  level.joystick = FindObjectOfType<FloatingJoystick>();
  if (!level.joystick) std::abort();

  int triggers = 0;
  for (Collider* c : FindObjectsOfType<Collider>(true)) triggers += c->isTrigger ? 1 : 0;
  for (int i = 0; triggers < kTriggers; ++i, ++triggers) {
    GameObject* pad = GameObject::Create("pad");
    pad->SetTag("UnlockBox");
    pad->transform().SetPosition({min.x + 1.1f * static_cast<float>(i % 22), 0.0f,
                                  min.y + 1.1f * static_cast<float>(i / 22 % 17)});
    auto* box = pad->AddComponent<BoxCollider>();
    box->size = {0.5f, 0.2f, 0.5f};
    box->isTrigger = true;
  }
  for (int i = 0; i < agents; ++i) {
    LifecycleBatch batch;
    GameObject* w = GameObject::Create("walker");
    w->transform().SetPosition({rng.Range(min.x, max.x), 0.0f, rng.Range(min.y, max.y)});
    w->AddComponent<NavMeshAgent>()->radius = 0.35f;
    auto* wander = w->AddComponent<Wanderer>();
    wander->random = &rng;
    wander->min = min;
    wander->max = max;
  }
  // Let everyone get walking.
  for (int i = 0; i < 300; ++i) level.Step();
  return level;
}

void BM_LevelOneFrame(benchmark::State& state) {
  Log::Get().set_level(spdlog::level::off);
  RandomGenerator rng(7);
  Level level = BuildLevel(static_cast<int>(state.range(0)), rng);
  for (auto _ : state) level.Step();
  state.counters["agents"] =
      static_cast<double>(level.world->GetSystem<NavigationSystem>().AgentCount());
}
BENCHMARK(BM_LevelOneFrame)->Arg(0)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
