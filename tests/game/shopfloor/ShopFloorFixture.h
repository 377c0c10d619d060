// A small shop floor for the customer tests: the pools (garments, money, customers), a baked
// floor of 24 x 24 m, models built by their prefab and turned as level 1 turns them (their
// lines run towards +x), and an entrance point. Frames are fixed 1/60 s; the customers' pool
// is ready after the first real second, which SetUp runs.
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
#include "game/core/PoolManager.h"
#include "game/level/LevelNavMesh.h"
#include "game/persistence/SaveManager.h"
#include "game/prefabs/CustomerPrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/MoneyNotePrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/CustomerNavmesh.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"

namespace shopfloortest {

constexpr float kFrame = 1.0f / 60.0f;
using Statue = game::CustomerNavmesh::Statue;

class ShopFloor : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Services::Current().Install({.keyValueStore = store});
    engine::Random::InitState(7);
    {
      engine::LifecycleBatch batch;
      auto* managers = engine::GameObject::Create("Managers");
      pools = managers->AddComponent<game::PoolManager>();
      game::GarmentPrefab::AddPools(pools->pools, 2);
      game::MoneyNotePrefab::AddPool(pools->pools, 16);
      game::CustomerPrefab::AddPool(pools->pools, 8);
      saves = managers->AddComponent<game::SaveManager>();
      saves->writeMode = game::SaveWriter::Mode::Synchronous;
      auto* level = engine::GameObject::Create("Level");
      auto* nav = level->AddComponent<game::LevelNavMesh>();
      nav->floorMin = glm::vec2(-12.0f);
      nav->floorMax = glm::vec2(12.0f);
      entrance = engine::GameObject::Create("EscapePoint", &level->transform());
      entrance->transform().SetPosition({10.0f, 0.0f, -8.0f});
    }
    Run(1.05f);
  }

  // A model at `at`, turned 90 degrees (its front, and its line, towards +x).
  game::Model* BuildModel(glm::vec2 at, int slots = 4, float spacing = 1.0f,
                          game::Enums::ObjectName name = game::Enums::ObjectName::Model1) {
    game::ModelPrefab::Config config;
    config.objectName = name;
    config.model.takeClothTime = 0.2f;
    config.line.lineSlots = slots;
    config.line.lineSpacing = spacing;
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = game::ModelPrefab::Build(
          config, game::Placed{std::string(game::EnumName(name)), at, 90.0f}, nullptr);
    }
    loop.RunFrame(kFrame);
    return root->GetComponent<game::Model>();
  }

  static game::CustomerLine& Line(game::Model& model) { return *model.customerLine.Get(); }

  // A customer from the pool at the entrance, its exit set (what the manager does).
  game::Customer* NewCustomer() {
    engine::GameObject* go =
        pools->Spawn(game::Pools::Types::Customer, entrance->transform().Position());
    auto* customer = go->GetComponent<game::Customer>();
    customer->Navmesh()->escapePoint = &entrance->transform();
    return customer;
  }
  game::Customer* Call(game::Model& model) {
    game::Customer* c = NewCustomer();
    Line(model).AddNewCustomer(c);
    return c;
  }

  // A finished garment worth `value` into the model's box; the model starts dressing.
  game::ClothController* Deliver(game::Model& model, int value = 25,
                                 game::Enums::ClothType kind = game::Enums::ClothType::Tshirt) {
    engine::GameObject* go =
        pools->Spawn(game::GarmentPrefab::PoolTypeOf(kind), glm::vec3(0.0f, 1.0f, 0.0f));
    auto* cloth = go->GetComponent<game::ClothController>();
    cloth->value = value;
    model.GetClothBox()->AddNewCloth(cloth);
    model.GetClothBox()->WearModel();
    return cloth;
  }

  void Run(float seconds) { loop.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
  void Frames(int n) { loop.RunFrames(n, kFrame); }
  // Runs frames until `done` holds, for at most `seconds`; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  static engine::NavMeshAgent* Agent(const game::Customer* c) {
    return c->gameObject().GetComponent<engine::NavMeshAgent>();
  }
  static Statue StateOf(const game::Customer* c) { return c->Navmesh()->statue; }
  static glm::vec2 Floor(const engine::Transform& t) { return {t.Position().x, t.Position().z}; }
  static glm::vec2 Floor(const game::Customer* c) { return Floor(c->transform()); }
  // The customer stands still in line: Idle or Buying.
  static bool Standing(const game::Customer* c) {
    return StateOf(c) == Statue::Idle || StateOf(c) == Statue::Buying;
  }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  game::PoolManager* pools = nullptr;
  game::SaveManager* saves = nullptr;
  engine::GameObject* entrance = nullptr;
};

}  // namespace shopfloortest
