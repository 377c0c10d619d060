/*
 * Tests PoolManager, which keeps ready-made objects per type under a holder object, hands them out
 * with Spawn and takes them back with Despawn. MakeManager builds a manager with a money pool and
 * a customer pool of chosen sizes. The money pool is filled at once, the customer pool one real
 * second later, so the tests that touch the delay or load scenes also run a frame loop.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/time/FrameLoop.h"
#include "game/core/PoolManager.h"

using namespace game;

namespace {

engine::GameObject* MakeNote(engine::Transform* parent) {
  return engine::GameObject::Create("Note", parent);
}

PoolManager* MakeManager(int money, int customers) {
  // The batch lasts until the function returns and holds the component's start-up back until then.
  // Without it the manager would start before its list of pools is set.
  engine::LifecycleBatch batch;
  auto* pm = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  PoolManager::ObjectPool m;
  m.poolType = Pools::Types::Money;
  m.maximumInstances = money;
  m.copyTemplate = MakeNote;
  PoolManager::ObjectPool c;
  c.poolType = Pools::Types::Customer;
  c.maximumInstances = customers;
  c.copyTemplate = MakeNote;
  pm->pools = {m, c};
  return pm;
}

}  // namespace

TEST(PoolManager, DryPoolGrowsByOneAndLogsAndDespawnsDoNotDuplicate) {
  engine::World world;
  PoolManager* pm = MakeManager(3, 0);
  ASSERT_EQ(PoolManager::Instance(), pm);
  auto* pool = pm->GetObjectPool(Pools::Types::Money);
  EXPECT_EQ(pool->Holder()->Name(), "[Money]");
  EXPECT_EQ(pool->FreeCount(), 3u);

  engine::LogCapture log;
  std::vector<engine::GameObject*> spawned;
  // Three objects are free, so the fourth spawn has to make a new one and log it once. That object
  // then belongs to the pool too: after all four are returned, four are free.
  for (int i = 0; i < 4; ++i) spawned.push_back(pm->Spawn(Pools::Types::Money, nullptr));
  EXPECT_EQ(
      log.Count("PoolManager: Money - passiveObjectsDictionary is empty. Instantiating new one."),
      1u);
  for (auto* s : spawned) {
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->ActiveInHierarchy());
  }
  for (auto* s : spawned) pm->Despawn(Pools::Types::Money, s);
  EXPECT_EQ(pool->FreeCount(), 4u);
  // This object is already back. A second entry for it would let two later spawns hand out the
  // same object.
  pm->Despawn(Pools::Types::Money, spawned[0]);
  EXPECT_EQ(pool->FreeCount(), 4u);
  EXPECT_FALSE(spawned[0]->ActiveSelf());
  EXPECT_EQ(spawned[0]->transform().Parent(), &pool->Holder()->transform());
}

TEST(PoolManager, SpawnWithParentSetsTheWorldPositionAfterReparenting) {
  engine::World world;
  PoolManager* pm = MakeManager(1, 0);
  auto* stack = engine::GameObject::Create("Stack");
  stack->transform().SetPosition({5, 1, 0});
  stack->transform().SetEulerAngles({0, 90, 0});
  // The parent is moved and turned by 90 degrees, so a position applied as a local one, or before
  // the reparenting, would end up elsewhere. The small tolerance allows for rounding in the
  // rotation.
  auto* note =
      pm->Spawn(Pools::Types::Money, glm::vec3(1, 2, 3), std::nullopt, &stack->transform());
  EXPECT_EQ(note->transform().Parent(), &stack->transform());
  const glm::vec3 p = note->transform().Position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_EQ(pm->Spawn(Pools::Types::Hat, nullptr), nullptr);  // no such pool
}

TEST(PoolManager, CustomersArriveOneRealSecondLaterAndDespawnAllReachesHolderChildrenOnly) {
  engine::World world;
  engine::FrameLoop loop{world};
  PoolManager* pm = MakeManager(2, 2);
  auto* customers = pm->GetObjectPool(Pools::Types::Customer);
  engine::Time::SetTimeScale(16.0f);  // game speed does not shorten it
  // At 16x these 59 frames are over 15 s of game time but just under one real second, so the
  // customer pool is still empty and Spawn gives null.
  loop.RunFrames(59);
  EXPECT_FALSE(customers->IsInitialized());
  EXPECT_EQ(pm->Spawn(Pools::Types::Customer, nullptr), nullptr);
  loop.RunFrames(2);
  EXPECT_TRUE(customers->IsInitialized());
  EXPECT_EQ(customers->FreeCount(), 2u);

  auto* loose = pm->Spawn(Pools::Types::Money, nullptr);  // stays under the holder
  auto* box = engine::GameObject::Create("Box");
  auto* boxed = pm->Spawn(Pools::Types::Money, &box->transform());
  // Both money objects are out. The sweep brings back the one still under the holder, which leaves
  // one free and the boxed one in use.
  pm->DeSpawnAllTypes();
  EXPECT_FALSE(loose->ActiveSelf());
  EXPECT_TRUE(boxed->ActiveSelf());  // under another object: only its own Despawn returns it
  EXPECT_EQ(pm->GetObjectPool(Pools::Types::Money)->FreeCount(), 1u);
}

TEST(PoolManager, ASecondManagerRemovesItselfAndPoolsSurviveSceneLoads) {
  engine::World world;
  engine::FrameLoop loop{world};
  world.Scenes().Register(0, "Boot", [](engine::Scene&) { MakeManager(1, 0); });
  world.Scenes().Register(2, "Level", [](engine::Scene&) { MakeManager(1, 0); });
  world.Scenes().LoadSceneImmediate(0);
  PoolManager* first = PoolManager::Instance();
  // The load happens during the frames that follow. The second scene builds a manager of its own,
  // which gives way to the first, and the first one's holder is still there after the boot scene
  // is replaced.
  world.Scenes().LoadScene(2);
  loop.RunFrames(2);
  EXPECT_EQ(PoolManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<PoolManager>().size(), 1u);
  EXPECT_NE(engine::GameObject::Find("[Money]"), nullptr);
}
