/*
 * Checks the customer prefab from two sides. The first test builds one person directly, runs a
 * frame and then inspects the component links, the navigation agent and the garment pieces. The
 * second takes the pool entry that the prefab registers and calls its copy function ten times,
 * comparing colours and head heights between the copies. Each test owns its world, declared before
 * the objects it builds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WalkCycle.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/core/PoolManager.h"
#include "game/prefabs/CustomerPrefab.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerCloth.h"
#include "game/shopfloor/CustomerMoney.h"
#include "game/shopfloor/CustomerNavmesh.h"

namespace game {
namespace {

TEST(CustomerPrefab, APooledPersonWiredForWalkingBuyingAndWearing) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* root = nullptr;
  {
    // The inner scope ends the batch before the frame runs, so the components are looked up only
    // once building is finished and one frame has passed.
    engine::LifecycleBatch batch;
    root = CustomerPrefab::Build(nullptr, 3);
  }
  loop.RunFrame(1.0f / 60.0f);
  auto* customer = root->GetComponent<Customer>();
  ASSERT_NE(customer, nullptr);
  ASSERT_NE(customer->Navmesh(), nullptr);
  ASSERT_NE(customer->Money(), nullptr);
  ASSERT_NE(customer->Cloth(), nullptr);
  ASSERT_NE(customer->Animator(), nullptr);
  EXPECT_EQ(customer->Navmesh()->customer.Get(), customer);
  EXPECT_EQ(customer->Money()->customer.Get(), customer);
  EXPECT_EQ(customer->Cloth()->customer.Get(), customer);
  EXPECT_EQ(customer->Money()->moneyThrowPoint->gameObject().Name(), "Hand");
  auto* agent = root->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->radius, CustomerPrefab::kRadius);
  EXPECT_NE(agent->obstacleAvoidance, engine::AvoidanceQuality::None);
  EXPECT_GE(root->GetComponent<engine::WalkCycle>()->limbs.size(), 4u);

  // One hidden piece per garment kind, each drawn.
  std::set<Enums::ClothType> kinds;
  for (const CustomerCloth::ClothStruct& entry : customer->Cloth()->clothList) {
    ASSERT_TRUE(entry.cloth);
    // The second member of insert's result is false for a kind already in the set, so two entries
    // for the same garment kind fail here.
    EXPECT_TRUE(kinds.insert(entry.clothType).second) << EnumName(entry.clothType);
    EXPECT_FALSE(entry.cloth->ActiveSelf()) << EnumName(entry.clothType);
    EXPECT_FALSE(entry.cloth->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
  }
  for (const Enums::ClothType sold : {Enums::ClothType::Tshirt, Enums::ClothType::Pant,
                                      Enums::ClothType::Dress, Enums::ClothType::Hoodie})
    EXPECT_TRUE(kinds.count(sold)) << EnumName(sold);
}

TEST(CustomerPrefab, ThePoolMakesFortyPeopleWhoDoNotAllLookAlike) {
  std::vector<PoolManager::ObjectPool> pools;
  CustomerPrefab::AddPool(pools);
  ASSERT_EQ(pools.size(), 1u);
  EXPECT_EQ(pools[0].poolType, Pools::Types::Customer);
  EXPECT_GE(pools[0].maximumInstances, 40);
  engine::World world;
  std::set<std::string> looks;
  std::set<float> heights;
  for (int i = 0; i < 10; ++i) {
    // The copy function is called directly, without a PoolManager, so the variety has to come from
    // the function itself.
    engine::GameObject* person = pools[0].copyTemplate(nullptr);
    const auto* head = person->transform().Find("Figure/Head");
    const auto* torso = person->transform().Find("Figure/Torso");
    ASSERT_TRUE(head && torso);
    const glm::vec4 skin =
        head->gameObject().GetComponent<engine::MeshRenderer>()->DrawMaterial().color;
    const glm::vec4 top =
        torso->gameObject().GetComponent<engine::MeshRenderer>()->DrawMaterial().color;
    // The key joins skin red, top red and top blue as text with six decimals; people who differ
    // only in another channel count as one look.
    looks.insert(std::to_string(skin.x) + std::to_string(top.x) + std::to_string(top.z));
    heights.insert(head->Position().y);
  }
  EXPECT_GE(looks.size(), 5u);
  EXPECT_GE(heights.size(), 3u);
}

}  // namespace
}  // namespace game
