#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/core/EventBus.h"
#include "game/shopfloor/CustomerManager.h"
#include "tests/game/shopfloor/ShopFloorFixture.h"

namespace game {
namespace {

using shopfloortest::Statue;

class CustomerManagerTest : public shopfloortest::ShopFloor {
 protected:
  CustomerManager* NewManager(std::vector<Model*> models, float spawnTime = 5.0f) {
    engine::LifecycleBatch batch;
    auto* m = engine::GameObject::Create("CustomerManager")->AddComponent<CustomerManager>();
    for (Model* model : models) m->modelList.emplace_back(model);
    m->escapePoint = &entrance->transform();
    m->spawnTime = spawnTime;
    return m;
  }
  static int Held(const Model& model) {
    int n = 0;
    for (const CustomerLineStruct& slot : model.customerLine->customerLineList)
      n += slot.customer ? 1 : 0;
    return n;
  }
};

TEST_F(CustomerManagerTest, TheGapShrinksWithTheActiveEntriesDownToOneSecond) {
  struct Case {
    int entries;
    float gap;
  };
  Model* model = BuildModel({0.0f, 0.0f});
  CustomerManager* manager = NewManager({});
  for (const Case k :
       {Case{0, 5.0f}, Case{1, 4.5f}, Case{4, 3.0f}, Case{8, 1.0f}, Case{11, 1.0f}}) {
    while (static_cast<int>(manager->GetActiveModelList().size()) < k.entries)
      EventManager::Get<UnlockModel>().Execute(model);
    EXPECT_FLOAT_EQ(manager->GetSpanTime(), k.gap) << k.entries;
  }
}

TEST_F(CustomerManagerTest, HalfASecondInItTakesTheOpenModelsAndCallsAtTheGap) {
  Model* open = BuildModel({0.0f, -4.0f}, 12);
  Model* closed = BuildModel({0.0f, 4.0f}, 12, 1.0f, Enums::ObjectName::Model2);
  closed->gameObject().SetActive(false);
  CustomerManager* manager = NewManager({open, closed});
  Run(0.45f);
  EXPECT_TRUE(manager->GetActiveModelList().empty());
  EXPECT_EQ(manager->CalledCount(), 0);
  Run(0.1f);
  ASSERT_EQ(manager->GetActiveModelList().size(), 1u);
  EXPECT_EQ(manager->CalledCount(), 1);
  // The customer appears at the entrance and heads for the line.
  Customer* first = open->customerLine->CustomerAt(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Navmesh()->escapePoint.Get(), &entrance->transform());
  // One model: a call every 4.5 real seconds.
  Run(4.4f);
  EXPECT_EQ(manager->CalledCount(), 1);
  Run(0.2f);
  EXPECT_EQ(manager->CalledCount(), 2);

  // An unlock joins the draw; an open model announced again is in it twice.
  closed->gameObject().SetActive(true);
  EventManager::Get<UnlockModel>().Execute(closed);
  EventManager::Get<UnlockModel>().Execute(open);
  EXPECT_EQ(manager->GetActiveModelList().size(), 3u);
  EXPECT_FLOAT_EQ(manager->GetSpanTime(), 3.5f);
  Run(30.0f);
  EXPECT_GT(Held(*closed), 0);
}

TEST_F(CustomerManagerTest, APickedFullLineCallsNobodyEvenWithRoomElsewhere) {
  Model* full = BuildModel({0.0f, -4.0f}, 1);
  Model* roomy = BuildModel({0.0f, 4.0f}, 12, 1.0f, Enums::ObjectName::Model2);
  Call(*full);  // its one slot is held for good: its box stays empty
  CustomerManager* manager = NewManager({full, roomy}, 3.0f);
  Run(0.55f);
  // Gap 2 s with two models: checks at 0.5, 2.5, 4.5 … ; 20 checks in 40 s.
  Run(39.0f);
  const int checks = 20;
  EXPECT_EQ(Held(*full), 1);
  EXPECT_GT(manager->CalledCount(), 0);
  EXPECT_LT(manager->CalledCount(), checks) << "every check called someone";
  EXPECT_EQ(Held(*roomy), manager->CalledCount());
}

TEST_F(CustomerManagerTest, AfterAFullLineTheNextCheckComesOneGapLater) {
  Model* model = BuildModel({0.0f, 0.0f}, 1);
  Customer* holder = Call(*model);  // the one slot is held: the box stays empty
  CustomerManager* manager = NewManager({model}, 3.0f);  // one model: a gap of 2.5 s
  Frames(1);
  // Checks at 0.5 s, 3 s, 5.5 s …; the slot comes free at 4 s.
  Run(4.0f);
  EXPECT_EQ(manager->CalledCount(), 0);
  Line(*model).customerLineList[0].customer.Reset();
  pools->Despawn(Pools::Types::Customer, &holder->gameObject());
  int frames = 0;
  while (manager->CalledCount() == 0 && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 1.5f, 0.05f) << "called at the next check, not at once";
}

TEST_F(CustomerManagerTest, WithNoCustomerPoolTheCallsEnd) {
  Model* model = BuildModel({0.0f, 0.0f});
  std::erase_if(pools->pools, [](const PoolManager::ObjectPool& p) {
    return p.poolType == Pools::Types::Customer;
  });
  engine::LogCapture log;
  CustomerManager* manager = NewManager({model});
  Run(20.0f);
  EXPECT_EQ(manager->CalledCount(), 0);
  EXPECT_EQ(log.Count("CustomerManager: no customer to call; calls end for this level"), 1u)
      << "the chain stops at its first call";
}

TEST_F(CustomerManagerTest, ModelsOpenedAfterTheFirstLookStillGetCustomers) {
  // The level opens with every model behind its pad.
  Model* model = BuildModel({0.0f, 0.0f});
  model->gameObject().SetActive(false);
  CustomerManager* manager = NewManager({model});
  Run(10.0f);
  EXPECT_EQ(manager->CalledCount(), 0);
  model->gameObject().SetActive(true);
  EventManager::Get<UnlockModel>().Execute(model);
  Run(5.0f);
  EXPECT_EQ(manager->CalledCount(), 1);
}

}  // namespace
}  // namespace game
