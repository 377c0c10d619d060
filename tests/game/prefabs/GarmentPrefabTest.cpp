#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/boot/BootScene.h"
#include "game/core/PoolManager.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/production/ClothController.h"
#include "game/production/SewingMachine.h"

namespace game {
namespace {

// Every pool a machine may sew from holds garments of its own kind (matched by name, as the
// enumerations share no arithmetic); the other pools hold no garments.
TEST(GarmentPrefab, EveryGarmentPoolHoldsItsOwnKind) {
  std::set<Enums::ClothType> kinds;
  for (int v = 5; v <= 23; ++v) {
    const auto pool = static_cast<Pools::Types>(v);
    SCOPED_TRACE(Pools::GetTypeStr(pool));
    const auto kind = GarmentPrefab::ClothTypeOf(pool);
    ASSERT_EQ(kind.has_value(), SewingMachine::IsGarmentPool(pool));
    if (!kind) continue;
    EXPECT_EQ(EnumName(*kind), Pools::GetTypeStr(pool));
    EXPECT_EQ(GarmentPrefab::PoolTypeOf(*kind), pool);
    kinds.insert(*kind);
  }
  EXPECT_EQ(kinds.size(), 16u);  // every garment kind of the vocabulary
}

// The boot scene sets up a pool per garment kind; each copy is a garment of that kind with a
// shape of several parts sharing one material of its own, and a drop path to fill.
TEST(GarmentPrefab, TheBootSceneMakesAPoolOfEveryGarmentWithOwnLooks) {
  engine::World world;
  BootSceneSetup setup;
  setup.services.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>();
  setup.useWithScenes = false;
  setup.useRemoteConfigs = false;
  setup.withHud = false;
  setup.saveWriteMode = SaveWriter::Mode::Synchronous;
  ASSERT_TRUE(BootScene::Open(world, std::move(setup)));
  PoolManager* pm = PoolManager::Instance();
  ASSERT_NE(pm, nullptr);

  std::set<const engine::Material*> materials;
  for (int v = 5; v <= 23; ++v) {
    const auto type = static_cast<Pools::Types>(v);
    const auto kind = GarmentPrefab::ClothTypeOf(type);
    if (!kind) continue;
    SCOPED_TRACE(Pools::GetTypeStr(type));
    PoolManager::ObjectPool* pool = pm->GetObjectPool(type);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->FreeCount(), static_cast<std::size_t>(GarmentPrefab::kCopiesPerPool));
    for (int copy = 0; copy < 2; ++copy) {
      engine::GameObject* go = pm->Spawn(type, nullptr);
      ASSERT_NE(go, nullptr);
      auto* cloth = go->GetComponent<ClothController>();
      ASSERT_NE(cloth, nullptr);
      EXPECT_EQ(cloth->clothType, *kind);
      EXPECT_EQ(cloth->poolType, type);
      EXPECT_EQ(cloth->waypoints.size(), static_cast<std::size_t>(GarmentPrefab::kWaypointCount));
      const auto parts = cloth->mainCloth->GetComponentsInChildren<engine::MeshRenderer>(true);
      EXPECT_GE(parts.size(), 2u);
      for (auto* part : parts) EXPECT_EQ(&part->DrawMaterial(), cloth->ClothMaterial());
      EXPECT_TRUE(materials.insert(cloth->ClothMaterial()).second) << "shares a material";
    }
  }
}

}  // namespace
}  // namespace game
