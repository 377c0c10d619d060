// A small floor with the boss for the boss tests: the managers a level needs (save, pools,
// balance with the level's demand table, the panel manager with the HUD and its mission
// widgets), a baked floor of 30 x 30 m with the boss's office in its far corner (level 2 of
// the balance: two missions, T-shirts and pants, demands 5 and 3) and the avatar near the
// other corner; a bonus the missions open and a barrier they remove. Frames are fixed 1/60 s.
// The store outlives the world, so Reboot() is the game started again on the same save, and
// NextLevel() the level change's clearing of the level's progress and a fresh floor.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Random.h"
#include "engine/ui/Text.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/boss/BossClothBox.h"
#include "game/boss/BossMissionUi.h"
#include "game/boss/BossNavmesh.h"
#include "game/core/PoolManager.h"
#include "game/level/LevelNavMesh.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/prefabs/BossOfficePrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/HudPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/ui/GamePanel.h"
#include "game/ui/UIManager.h"

namespace bosstest {

constexpr float kFrame = 1.0f / 60.0f;
using Statue = game::BossNavmesh::Statue;

class BossFloor : public ::testing::Test {
 public:
  // The seconds (real time) before the boss sets off.
  float approach = 1.0f;
  Statue startState = Statue::Idle;
  std::vector<int> demands = {5, 3};

  void SetUp() override { Boot(); }
  void TearDown() override {
    loop.reset();
    world.reset();
  }

  void Boot() {
    loop.reset();
    world.reset();
    world = std::make_unique<engine::World>();
    loop = std::make_unique<engine::FrameLoop>(*world);
    engine::Services::Current().Install({.keyValueStore = store});
    engine::Random::InitState(3);
    engine::LifecycleBatch batch;
    auto* managers = engine::GameObject::Create("Managers");
    saves = managers->AddComponent<game::SaveManager>();
    saves->writeMode = game::SaveWriter::Mode::Synchronous;
    auto* pools = managers->AddComponent<game::PoolManager>();
    game::GarmentPrefab::AddPools(pools->pools, 8);
    game::BalanceValues balance;
    balance.managerAIApproachDuration = approach;
    balance.levelManagerDemandAmountsEntriesHolder.managerDemandAmountsEntries = {{2, demands}};
    data = managers->AddComponent<game::GameDataManager>(balance);
    data->useRemoteConfigs = false;
    ui = engine::GameObject::Create("Panels")->AddComponent<game::UIManager>();
    hud = HudPanel();
    ui->gamePanel = hud;
  }

  // The level: floor, office, bonus and barrier, avatar.
  void BuildLevel() {
    {
      engine::LifecycleBatch batch;
      level = engine::GameObject::Create("Level");
      level->AddComponent<game::LevelUpgradesController>()->level = 2;
      auto* nav = level->AddComponent<game::LevelNavMesh>();
      nav->floorMin = glm::vec2(-15.0f);
      nav->floorMax = glm::vec2(15.0f);
      game::BossOfficePrefab::Config office;
      office.size = {7.0f, 5.5f};
      office.bossStartState = startState;
      office.missions = {{game::Enums::ClothType::Tshirt, {game::Pools::RopeColorType::Red}, 0},
                         {game::Enums::ClothType::Pant, {game::Pools::RopeColorType::Blue}, 1}};
      engine::GameObject* built = game::BossOfficePrefab::Build(
          office, game::Placed{"BossOffice", {9.0f, 9.0f}, 0.0f, 2}, &level->transform());
      bonus = engine::GameObject::Create("Bonus", &level->transform());
      barrier = engine::GameObject::Create("Barrier", &level->transform());
      bonus->SetActive(false);
      boxes = built->GetComponentsInChildren<game::BossClothBox>(true);
      for (game::BossClothBox* box : boxes) {
        box->objectOpenOnComplete.emplace_back(bonus);
        box->objectCloseOnComplete.emplace_back(barrier);
      }
      boss = built->GetComponentInChildren<game::BossNavmesh>(true);
      game::LevelDefinition::PlayerStart start;
      start.position = {-9.0f, -9.0f};
      avatar = game::PlayerPrefab::Build(start, nullptr, 2)->GetComponent<game::Player>();
    }
    Frames(2);  // the navmesh is baked, the boxes have begun their set-up
  }
  void DestroyLevel() {
    engine::Destroy(level);
    engine::Destroy(&avatar->gameObject());
    const engine::ObjectRef<engine::GameObject> bubble =
        boss ? boss->speechBubble : engine::ObjectRef<engine::GameObject>();
    Frames(1);
    EXPECT_FALSE(bubble) << "the bubble goes with its boss";
  }
  void NextLevel() {
    DestroyLevel();
    saves->ResetLevel();
    BuildLevel();
  }
  void Reboot() {
    saves->Flush();
    Boot();
    BuildLevel();
  }

  void Run(float seconds) { loop->RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
  void Frames(int n) { loop->RunFrames(n, kFrame); }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // The boxes' set-ups are staggered by a tenth of a second each.
  void SetUpBoxes() {
    ASSERT_TRUE(RunUntil(
        [&] {
          for (const game::BossClothBox* b : boxes)
            if (!b->IsSetUp()) return false;
          return true;
        },
        2.0f));
  }
  std::string Widget(int id) {
    const auto& widgets = hud->BossMissionUis();
    return widgets[static_cast<std::size_t>(id)]->text->text;
  }
  std::vector<game::BossMission>& Saved() { return saves->state.inLevelSaves.bossMissions; }

  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::FrameLoop> loop;
  game::SaveManager* saves = nullptr;
  game::GameDataManager* data = nullptr;
  game::UIManager* ui = nullptr;
  game::GamePanel* hud = nullptr;
  engine::GameObject* level = nullptr;
  engine::GameObject* bonus = nullptr;
  engine::GameObject* barrier = nullptr;
  std::vector<game::BossClothBox*> boxes;
  game::BossNavmesh* boss = nullptr;
  game::Player* avatar = nullptr;

 private:
  static game::GamePanel* HudPanel() {
    return game::HudPrefab::Build()->GetComponentInChildren<game::GamePanel>(true);
  }
};

}  // namespace bosstest
