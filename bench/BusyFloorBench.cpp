// The frame of level 1's busy floor, headless as the game boots it, every pad open: each
// roller's rope plugged into a machine so every machine sews, the garments carried from the
// machines' boxes to the models as fast as they sell, every model's line kept full of
// customers who buy, pay onto the piles (which fill, nobody collects) and walk out, while the
// avatar walks circles by the gamepad stick. The whole frame: input, UI, the world's step
// (physics, navigation, ropes, tweens, routines).
//   BM_BusyFloorFrame/N   µs per frame with N customers standing in line (0: level 1's own
//                         three lines of four); beyond that, extra models with lines of twelve
//                         stand in the open middle of the floor (goal: 150 µs at level 1's own)
//   BM_BusyFloorWithWorkersFrame/N   the same at level 1's own lines with N workers hired
//   BM_BusyFloorHeadlessFrame/N   the same floor as the headless runner runs it (PrepareHeadless:
//                         nothing draws, so neither the ropes nor the limbs' poses are worked out)
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "app/tools/ExportTools.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/BootScene.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"
#include "game/core/PoolManager.h"
#include "game/debug/DebugOpenPads.h"
#include "game/persistence/SaveManager.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/CustomerManager.h"
#include "game/shopfloor/CustomerNavmesh.h"
#include "game/shopfloor/Model.h"
#include "game/workers/PlayerUpgradesWorker.h"
#include "game/workers/WorkerStackController.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevelId = 2;

struct BusyFloor {
  std::unique_ptr<World> world;
  std::unique_ptr<FrameLoop> loop;
  std::vector<game::Model*> models;
  std::vector<game::SewingMachine*> machines;
  std::vector<game::RollerController*> rollers;
  game::CustomerManager* manager = nullptr;
  float time = 0.0f;

  void Step() {
    time += kFrame;
    KeepBusy();
    loop->RunFrame(kFrame, [&](InputState& input) {
      input.SetGamepadLeftStick({std::cos(time * 1.57f), std::sin(time * 1.57f)});
    });
  }

  // What the avatar and the workers would do: ropes back in, garments to the models, the
  // lines topped up.
  void KeepBusy() {
    game::PoolManager& pools = *game::PoolManager::Instance();
    for (std::size_t i = 0; i < rollers.size(); ++i) {
      game::RollerController* roller = rollers[i];
      game::SewingMachine* machine = machines[i % machines.size()];
      if (roller->Clip() <= 0.0f) roller->Payment(roller->cost);
      if (roller->Clip() > 0.0f && roller->CanTakeRope())
        if (Transform* yarn = machine->ConnectRope(roller, false))
          roller->AttachRopeToSewing(yarn, machine);
    }
    for (game::Model* model : models) {
      game::ClothBox* box = model->GetClothBox();
      if (box->ClothCount() == 0) {
        game::ClothController* cloth = nullptr;
        for (game::SewingMachine* m : machines)
          if (!cloth && m->GetClothBox()->ClothCount() > 0) cloth = m->GetClothBox()->RemoveCloth();
        if (!cloth) {
          GameObject* go = pools.Spawn(game::GarmentPrefab::PoolTypeOf(model->clothType));
          cloth = go->GetComponent<game::ClothController>();
          cloth->value = 25;
        }
        box->AddNewCloth(cloth);
        box->WearModel();
      }
      game::CustomerLine& line = *model->customerLine.Get();
      if (!line.CanAddCustomer()) continue;
      GameObject* go = pools.Spawn(game::Pools::Types::Customer, manager->escapePoint->Position());
      auto* customer = go->GetComponent<game::Customer>();
      customer->Navmesh()->escapePoint = manager->escapePoint;
      line.AddNewCustomer(customer);
    }
  }

  int InLine() const {
    int n = 0;
    for (const game::Model* m : models)
      for (const game::CustomerLineStruct& slot : m->customerLine->customerLineList)
        n += slot.customer ? 1 : 0;
    return n;
  }
};

BusyFloor Build(int customers, int workers = 0, bool headless = false) {
  BusyFloor floor;
  floor.world = std::make_unique<World>();
  std::vector<std::string> errors;
  auto definition =
      game::ReadLevelFile((app::DefaultContentDir() / "levels" / "level-1.json").string(), errors);
  const auto content = app::DefaultContentDir();
  auto balance = game::BalanceFile::Load(game::BalanceFile::PathIn(content));
  auto upgradeSets = game::UpgradeSetFile::LoadFolder(game::UpgradeSetFile::FolderIn(content));
  if (!definition || !balance.values || !upgradeSets.sets) std::abort();
  game::BootSceneSetup boot;
  boot.services.keyValueStore = std::make_shared<MemoryKeyValueStore>();
  boot.balance = std::move(*balance.values);
  boot.upgradeSets = std::move(*upgradeSets.sets);
  boot.levelOrder = {{kLevelId, "Level1"}};
  floor.world->Scenes().Register(
      kLevelId, "Level1", [level1 = *definition](Scene&) { game::LevelLoader::Build(level1); });
  if (!game::BootScene::Open(*floor.world, std::move(boot))) std::abort();
  floor.loop = std::make_unique<FrameLoop>(*floor.world);
  floor.loop->Input().SetScreenSize({1920.0f, 1080.0f});
  floor.loop->Input().SetGamepadConnected(true);
  if (headless) app::PrepareHeadless(app::RunOptions{}, *floor.world, *floor.loop);
  for (int i = 0; i < 90; ++i) floor.loop->RunFrame(kFrame);  // the level and the pools are up
  game::DebugOpenPads::OpenAll();
  floor.loop->RunFrame(kFrame);
  if (workers > 0) {
    // Hired as the HR room's station hires them: the saved level, then the upgrades applied.
    game::SaveManager::Instance()->IncreaseUpgradeLevelByUpgradeType(
        game::UpgradeType::WorkerHire, game::Enums::ObjectName::Worker, workers);
    for (game::PlayerUpgradesWorker* u : FindObjectsOfType<game::PlayerUpgradesWorker>())
      u->CheckUpgrades();
    floor.loop->RunFrame(kFrame);
  }

  floor.manager = game::CustomerManager::Instance();
  for (const auto& m : floor.manager->modelList) floor.models.push_back(m.Get());
  // Extra models in the open middle of the floor, their lines of twelve running towards +x.
  int room = 12;
  for (int i = 0; room < customers; ++i, room += 12) {
    game::ModelPrefab::Config config;
    config.objectName =
        static_cast<game::Enums::ObjectName>(static_cast<int>(game::Enums::ObjectName::Model4) + i);
    config.line.lineSlots = 12;
    config.line.lineSpacing = 0.7f;
    LifecycleBatch batch;
    GameObject* root = game::ModelPrefab::Build(
        config, game::Placed{"Extra", {-6.0f, 8.0f - 2.2f * static_cast<float>(i)}, 90.0f},
        nullptr);
    floor.models.push_back(root->GetComponent<game::Model>());
  }
  floor.loop->RunFrame(kFrame);  // the extra models start
  floor.machines = FindObjectsOfType<game::SewingMachine>();
  floor.rollers = FindObjectsOfType<game::RollerController>();
  // Let the lines fill and the sales get going.
  for (int i = 0; i < 1200; ++i) floor.Step();
  return floor;
}

void BusyFloorFrame(benchmark::State& state, bool headless) {
  Log::Get().set_level(spdlog::level::off);
  BusyFloor floor = Build(static_cast<int>(state.range(0)), 0, headless);
  int soldBefore = 0;
  for (const game::Model* m : floor.models) soldBefore += m->SoldCount();
  for (auto _ : state) floor.Step();
  int sold = 0;
  for (const game::Model* m : floor.models) sold += m->SoldCount();
  state.counters["inLine"] = floor.InLine();
  state.counters["agents"] =
      static_cast<double>(floor.world->GetSystem<NavigationSystem>().AgentCount());
  state.counters["models"] = static_cast<double>(floor.models.size());
  state.counters["sales/s"] =
      (sold - soldBefore) / (static_cast<double>(state.iterations()) * kFrame);
}
void BM_BusyFloorFrame(benchmark::State& state) {
  BusyFloorFrame(state, false);
}
BENCHMARK(BM_BusyFloorFrame)->Arg(0)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_BusyFloorHeadlessFrame(benchmark::State& state) {
  BusyFloorFrame(state, true);
}
BENCHMARK(BM_BusyFloorHeadlessFrame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// The same floor with level 1's own lines and its five workers hired, carrying from the
// machines to the models beside the avatar.
void BM_BusyFloorWithWorkersFrame(benchmark::State& state) {
  Log::Get().set_level(spdlog::level::off);
  BusyFloor floor = Build(0, static_cast<int>(state.range(0)));
  const auto stacks = FindObjectsOfType<game::WorkerStackController>();
  int carriedBefore = 0;
  for (const game::WorkerStackController* s : stacks) carriedBefore += s->DeliveredCount();
  for (auto _ : state) floor.Step();
  int carried = 0;
  for (const game::WorkerStackController* s : stacks) carried += s->DeliveredCount();
  state.counters["inLine"] = floor.InLine();
  state.counters["workerDrops/s"] =
      (carried - carriedBefore) / (static_cast<double>(state.iterations()) * kFrame);
}
BENCHMARK(BM_BusyFloorWithWorkersFrame)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
