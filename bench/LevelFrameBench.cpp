// Frame cost of level 1 as shipped, headless and opened by the game's boot scene: the floor, its
// objects and the avatar walking circles by a gamepad's stick through the HUD's joystick, run by
// the engine's frame loop (UI events and the UI draw list included), plus N navigation agents
// (customers, workers) each sent to a random point again whenever it arrives, and trigger pads
// added until the level holds 500 triggers.
//   BM_LevelOneFrame/N             µs per frame with N agents (goal: 250 µs at 200)
//   BM_LevelOneFrameUntouched/N    µs per frame with no agents and N more objects that are
//                                  neither drawn nor hit: a third plain objects, a third static
//                                  colliders off the floor, a third UI elements in switched-off
//                                  panels of the HUD (goal: flat in N)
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
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/BootScene.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"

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
  std::unique_ptr<FrameLoop> loop;
  GameObject* hud = nullptr;
  float time = 0.0f;

  // The whole frame as the game runs it: input, UI events (the HUD's joystick reads the
  // stick), the world's step, the UI draw list.
  void Step() {
    // Circles: the stick's direction turns once every four seconds.
    time += kFrame;
    loop->RunFrame(kFrame, [&](InputState& input) {
      input.SetGamepadLeftStick({std::cos(time * 1.57f), std::sin(time * 1.57f)});
    });
  }
};

// `count` objects the frame should not pay for: plain objects, static colliders (solids and
// triggers, off the floor, where nothing meets them) and UI elements in switched-off panels
// of 25 under the HUD's canvas.
void AddUntouched(int count, GameObject& hud) {
  const int third = count / 3;
  for (int i = 0; i < third; ++i) {
    GameObject::Create("prop")->transform().SetPosition(
        {static_cast<float>(i % 50), 0.0f, 100.0f + static_cast<float>(i / 50)});
  }
  for (int i = 0; i < third; ++i) {
    GameObject* post = GameObject::Create("post");
    post->transform().SetPosition(
        {200.0f + 2.0f * static_cast<float>(i % 50), 0.0f, 2.0f * static_cast<float>(i / 50)});
    auto* box = post->AddComponent<BoxCollider>();
    box->size = {0.5f, 1.0f, 0.5f};
    box->isTrigger = i % 2 == 0;
  }
  GameObject* panel = nullptr;
  for (int i = 0; i < count - 2 * third; ++i) {
    if (i % 25 == 0) {
      panel = GameObject::Create("panel", &hud.transform());
      panel->AddComponent<RectTransform>();
      panel->AddComponent<Image>();
      panel->SetActive(false);
    }
    GameObject* element = GameObject::Create("element", &panel->transform());
    element->AddComponent<RectTransform>();
    element->AddComponent<Text>()->text = "hidden";
  }
}

Level BuildLevel(int agents, RandomGenerator& rng, int untouched = 0) {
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
  game::BootSceneObjects built;
  if (!game::BootScene::Open(*level.world, std::move(boot), &built) || !built.hud) std::abort();
  level.hud = built.hud;
  level.loop = std::make_unique<FrameLoop>(*level.world);
  level.loop->Input().SetScreenSize({1920.0f, 1080.0f});
  level.loop->Input().SetGamepadConnected(true);
  for (int i = 0; i < 30 && level.world->Scenes().ActiveScene().Name() != "Level1"; ++i)
    level.loop->RunFrame(kFrame);
  level.loop->RunFrame(kFrame);  // the level starts: its navmesh bakes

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
  {
    LifecycleBatch batch;
    AddUntouched(untouched, *level.hud);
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

void BM_LevelOneFrameUntouched(benchmark::State& state) {
  Log::Get().set_level(spdlog::level::off);
  RandomGenerator rng(7);
  Level level = BuildLevel(0, rng, static_cast<int>(state.range(0)));
  for (auto _ : state) level.Step();
  state.counters["objects"] = static_cast<double>(level.world->ObjectCount());
}
BENCHMARK(BM_LevelOneFrameUntouched)
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
