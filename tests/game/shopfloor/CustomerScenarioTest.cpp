// Level 1 as shipped, booted as the game boots, with its pads opened as the debug key opens
// them: garments dropped on the models are bought by customers who walk in from the entrance,
// pay onto the piles, walk out and go back to the pool. A busy floor keeps its lines calm:
// nobody standing in line drifts, nobody walks through anybody.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/time/FrameLoop.h"
#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"
#include "game/core/PoolManager.h"
#include "game/debug/DebugOpenPads.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerCloth.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/CustomerManager.h"
#include "game/shopfloor/CustomerNavmesh.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"
#include "support/BootedGame.h"

namespace game {
namespace {

using Statue = CustomerNavmesh::Statue;

class CustomerScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    game::BootSceneSetup setup = testsupport::TestBootSetup();
    testsupport::UseShippedPrices(setup.balance);
    scene = std::make_unique<testsupport::BootedGame>(setup);
    scene->Run(70);  // the customers' pool is made a real second in
    std::string error;
    auto json =
        ReadJsonFile(std::string(THREADLINE_SOURCE_DIR) + "/content/levels/level-1.json", error);
    ASSERT_TRUE(json) << error;
    std::vector<std::string> errors;
    auto level = ParseLevel(*json, "level-1.json", errors);
    ASSERT_TRUE(level && errors.empty()) << (errors.empty() ? "" : errors[0]);
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(*level), nullptr);
    }
    scene->Run(2);
    ASSERT_GT(DebugOpenPads::OpenAll(), 0);
    manager = CustomerManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->escapePoint);
    for (const auto& m : manager->modelList) models.push_back(m.Get());
    ASSERT_EQ(models.size(), 3u);
    pool = PoolManager::Instance()->GetObjectPool(Pools::Types::Customer);
    ASSERT_NE(pool, nullptr);
  }

  ClothController* Drop(Model& model, int value) {
    engine::GameObject* go = PoolManager::Instance()->Spawn(
        GarmentPrefab::PoolTypeOf(model.clothType), model.GetClothBox()->transform().Position());
    auto* cloth = go->GetComponent<ClothController>();
    cloth->value = value;
    model.GetClothBox()->AddNewCloth(cloth);
    model.GetClothBox()->WearModel();
    return cloth;
  }
  // Customers out of the pool now.
  std::vector<Customer*> OnFloor() const {
    std::vector<Customer*> out;
    for (Customer* c : engine::FindObjectsOfType<Customer>())
      if (c->gameObject().ActiveInHierarchy()) out.push_back(c);
    return out;
  }
  bool Full(const Model& m) const { return !m.customerLine->CanAddCustomer(); }

  std::unique_ptr<testsupport::BootedGame> scene;
  CustomerManager* manager = nullptr;
  std::vector<Model*> models;
  PoolManager::ObjectPool* pool = nullptr;
};

TEST_F(CustomerScenario, AGarmentOnAModelIsBoughtPaidForAndTheBuyerWalksOutIntoThePool) {
  Model* model = models[0];
  // The first customers come in; the front of the model's line waits to buy.
  Customer* buyer = nullptr;
  for (int i = 0; i < 60 * 60 && !buyer; ++i) {
    scene->Run(1);
    Customer* front = model->customerLine->CustomerAt(0);
    if (front && front->Navmesh()->statue == Statue::Buying) buyer = front;
  }
  ASSERT_NE(buyer, nullptr) << "nobody came to buy";
  const glm::vec3 door = manager->escapePoint->Position();

  Drop(*model, 25);
  for (int i = 0; i < 5 * 60 && model->SoldCount() == 0; ++i) scene->Run(1);
  ASSERT_EQ(model->SoldCount(), 1);
  ASSERT_NE(buyer->Cloth()->WornPiece(), nullptr) << "the buyer wears what it bought";
  scene->Run(60);
  EXPECT_EQ(model->moneyBox->MoneyOnPile(), 25);
  EXPECT_EQ(model->moneyBox->PieceCount(), 3);

  ASSERT_EQ(buyer->Navmesh()->statue, Statue::Escape);
  for (int i = 0; i < 30 * 60 && buyer->gameObject().ActiveSelf(); ++i) scene->Run(1);
  EXPECT_FALSE(buyer->gameObject().ActiveSelf()) << "the buyer never got out";
  EXPECT_EQ(buyer->transform().Parent(), &pool->Holder()->transform());
  const glm::vec3 left = buyer->transform().Position();
  EXPECT_LT(std::abs(left.x - door.x), 0.2f);
  EXPECT_LT(std::abs(left.z - door.z), 0.2f);
}

TEST_F(CustomerScenario, ABusyFloorKeepsItsLinesStillAndItsCustomersApart) {
  // Lines fill; then every model sells a garment every few seconds, so buyers keep walking
  // out past the people standing in line and newcomers keep walking in.
  for (int i = 0; i < 90 * 60; ++i) {
    scene->Run(1);
    if (std::all_of(models.begin(), models.end(), [&](Model* m) { return Full(*m); })) break;
  }
  ASSERT_TRUE(std::all_of(models.begin(), models.end(), [&](Model* m) { return Full(*m); }))
      << "the lines never filled";

  const glm::vec3 door = manager->escapePoint->Position();
  float worstDrift = 0.0f;  // metres per second of someone standing in line
  float closest = 100.0f;
  std::string where;
  int sales = 0;
  const int frames = 60 * 60;
  for (int f = 0; f < frames; ++f) {
    if (f % 90 == 0)
      for (Model* m : models)
        if (!m->CanTakeCloth() && m->GetClothBox()->ClothCount() == 0) Drop(*m, 15);
    std::map<const Customer*, glm::vec3> before;
    std::map<const Customer*, bool> standing;
    for (Customer* c : OnFloor()) {
      before[c] = c->transform().Position();
      const Statue s = c->Navmesh()->statue;
      standing[c] = s == Statue::Idle || s == Statue::Buying;
    }
    scene->Run(1);
    const std::vector<Customer*> floor = OnFloor();
    for (Customer* c : floor) {
      const Statue s = c->Navmesh()->statue;
      const bool still =
          standing.count(c) && standing[c] && (s == Statue::Idle || s == Statue::Buying);
      if (still) {
        const glm::vec3 d = c->transform().Position() - before[c];
        worstDrift = std::max(worstDrift, glm::length(glm::vec2(d.x, d.z)) * 60.0f);
      }
    }
    // In the doorway people appear and vanish (the pool's spawn point is the exit): only the
    // floor past it counts.
    const auto inDoorway = [&](const Customer* c) {
      const glm::vec3 d = c->transform().Position() - door;
      return glm::length(glm::vec2(d.x, d.z)) < 0.8f;
    };
    for (std::size_t i = 0; i < floor.size(); ++i)
      for (std::size_t j = i + 1; j < floor.size(); ++j) {
        if (inDoorway(floor[i]) || inDoorway(floor[j])) continue;
        const glm::vec3 d = floor[i]->transform().Position() - floor[j]->transform().Position();
        const float dist = glm::length(glm::vec2(d.x, d.z));
        if (dist < closest) {
          closest = dist;
          where = "at " + std::to_string(floor[i]->transform().Position().x) + "," +
                  std::to_string(floor[i]->transform().Position().z) + " states " +
                  std::to_string(static_cast<int>(floor[i]->Navmesh()->statue)) + "/" +
                  std::to_string(static_cast<int>(floor[j]->Navmesh()->statue)) + " frame " +
                  std::to_string(f);
        }
      }
  }
  for (Model* m : models) sales += m->SoldCount();
  EXPECT_GT(sales, 20) << "the floor was not busy";
  EXPECT_LT(worstDrift, 0.005f) << "someone standing in line moved (m/s)";
  EXPECT_GT(closest, 0.5f) << "two customers came closer than half a metre, " << where;
}

}  // namespace
}  // namespace game
