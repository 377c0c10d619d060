// A small factory floor for the worker tests: the garment pools, the save and balance managers,
// a baked floor of 24 x 24 m with the machine registry and the customer manager (no customers:
// nothing buys), sewing machines and models built by their prefabs, and workers built by theirs
// (WorkerPrefab), each activated and tuned as the spawner does. Frames are fixed 1/60 s of
// real time; `loop` drives them, at whatever game speed a test sets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Random.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/core/PoolManager.h"
#include "game/level/LevelNavMesh.h"
#include "game/persistence/SaveManager.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/SewingMachinePrefab.h"
#include "game/prefabs/WorkerPrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/SewingMachine.h"
#include "game/production/SewingMachineManager.h"
#include "game/shopfloor/CustomerManager.h"
#include "game/shopfloor/Model.h"
#include "game/workers/Worker.h"
#include "game/workers/WorkerNavmesh.h"
#include "game/workers/WorkerStackController.h"

namespace workertest {

constexpr float kFrame = 1.0f / 60.0f;
using Statue = game::WorkerNavmesh::Statue;

class WorkerFloor : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Services::Current().Install({.keyValueStore = store});
    engine::Random::InitState(11);
    {
      engine::LifecycleBatch batch;
      auto* managers = engine::GameObject::Create("Managers");
      pools = managers->AddComponent<game::PoolManager>();
      game::GarmentPrefab::AddPools(pools->pools, 4);
      saves = managers->AddComponent<game::SaveManager>();
      saves->writeMode = game::SaveWriter::Mode::Synchronous;
      saves->state.isTutorialPassed = true;
      managers->AddComponent<game::GameDataManager>(game::BalanceValues{})->useRemoteConfigs =
          false;
      level = engine::GameObject::Create("Level");
      level->AddComponent<game::LevelUpgradesController>()->level = 1;
      level->AddComponent<game::SewingMachineManager>();
      customers = level->AddComponent<game::CustomerManager>();
      auto* nav = level->AddComponent<game::LevelNavMesh>();
      nav->floorMin = glm::vec2(-12.0f);
      nav->floorMax = glm::vec2(12.0f);
    }
    Frames(2);
  }

  // A machine at `at` (its box 1.9 m in front of it, towards -z); it joins the registry.
  game::SewingMachine* BuildMachine(glm::vec2 at, int index = 0) {
    game::SewingMachinePrefab::Config config;
    config.objectName = static_cast<game::Enums::ObjectName>(
        static_cast<int>(game::Enums::ObjectName::SewingMachine1) + index);
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = game::SewingMachinePrefab::Build(
          config, game::Placed{"SewingMachine" + std::to_string(index + 1), at},
          &level->transform());
    }
    auto* machine = root->GetComponent<game::SewingMachine>();
    game::SewingMachineManager::Instance()->AddToList(machine);
    Frames(1);
    return machine;
  }
  // A model at `at`; the customer manager lets workers choose it after half a second.
  game::Model* BuildModel(glm::vec2 at, int index = 0) {
    game::ModelPrefab::Config config;
    config.objectName = static_cast<game::Enums::ObjectName>(
        static_cast<int>(game::Enums::ObjectName::Model1) + index);
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = game::ModelPrefab::Build(
          config, game::Placed{"Model" + std::to_string(index + 1), at, 0.0f}, &level->transform());
    }
    auto* model = root->GetComponent<game::Model>();
    customers->modelList.emplace_back(model);
    Frames(1);
    return model;
  }
  // A hired worker standing at `at`, with the given capacity and speed value.
  game::Worker* BuildWorker(glm::vec2 at, int capacity = 3, float speed = 6.0f) {
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = game::WorkerPrefab::BuildWorker(&level->transform(), 0, 0.2f);
      root->transform().SetPosition({at.x, 0.0f, at.y});
      root->SetActive(true);
    }
    auto* worker = root->GetComponent<game::Worker>();
    worker->ChangeSpeed(speed);
    Stack(worker).SetCapacity(capacity);
    return worker;
  }

  // `n` finished garments into `box`, oldest first.
  std::vector<game::ClothController*> Fill(game::ClothBox& box, int n) {
    std::vector<game::ClothController*> added;
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = pools->Spawn(game::Pools::Types::Tshirt, box.transform().Position());
      auto* cloth = go->GetComponent<game::ClothController>();
      go->transform().SetParent(&box.transform());
      box.AddNewCloth(cloth);
      added.push_back(cloth);
    }
    return added;
  }

  static game::WorkerStackController& Stack(game::Worker* w) { return *w->StackController(); }
  static game::WorkerNavmesh& Walk(game::Worker* w) { return *w->Navmesh(); }
  static Statue StateOf(game::Worker* w) { return w->Navmesh()->statue; }
  static engine::NavMeshAgent* Agent(game::Worker* w) {
    return w->gameObject().GetComponent<engine::NavMeshAgent>();
  }

  void Frames(int n) { loop.RunFrames(n, kFrame); }
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Runs frames until `done` holds, for at most `seconds` of real time; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  game::PoolManager* pools = nullptr;
  game::SaveManager* saves = nullptr;
  game::CustomerManager* customers = nullptr;
  engine::GameObject* level = nullptr;
};

}  // namespace workertest
