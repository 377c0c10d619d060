// The roller's tree: every reference its controller holds is wired into the roller's own tree,
// and its three upgrades are those of the level set the placement belongs to.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/Rope.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/SplineRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/prefabs/RollerPrefab.h"

namespace {

using namespace game;

std::shared_ptr<Upgrade> Of(UpgradeType type) {
  auto upgrade = std::make_shared<Upgrade>();
  upgrade->upgradeType = type;
  return upgrade;
}

TEST(RollerPrefab, WiresItsControllerToItsOwnTreeAndToTheLevelsRopeUpgrades) {
  engine::World world;
  const auto capacity = Of(UpgradeType::RollerCapacity);
  const auto infinite = Of(UpgradeType::RopeOfferInfinite);
  const auto offer = Of(UpgradeType::RopeOffer);
  auto* upgrades = engine::GameObject::Create("Upgrades")->AddComponent<GameUpgradesManager>();
  upgrades->levelsAndUpgrades = {
      {1, {Of(UpgradeType::RollerCapacity)}},
      {2, {Of(UpgradeType::RollerInfiniteRope), capacity, infinite, offer}}};

  RollerPrefab::Config config;
  config.objectName = Enums::ObjectName::Roller3;
  Placed placed;
  placed.name = "Roller3";
  placed.upgradesLevel = 2;
  engine::GameObject* root = nullptr;
  {
    engine::LifecycleBatch batch;
    root = RollerPrefab::Build(config, placed, nullptr);
  }
  auto* roller = root->GetComponent<RollerController>();
  ASSERT_NE(roller, nullptr);
  EXPECT_EQ(roller->updateCapacity, capacity);
  EXPECT_EQ(roller->updateInfiniteRope, infinite);  // the kind the infinite-rope panel sells
  EXPECT_EQ(roller->updateOffer, offer);

  const auto inTree = [&](const engine::GameObject* object) {
    return object && object->transform().IsChildOf(&root->transform());
  };
  EXPECT_TRUE(inTree(&roller->ropeStartPoint->gameObject()));
  EXPECT_TRUE(inTree(&roller->rope->gameObject()));
  EXPECT_TRUE(inTree(&roller->splineRenderer->gameObject()));
  EXPECT_TRUE(inTree(roller->node.Get()));
  EXPECT_TRUE(inTree(roller->refillUI.Get()));
  EXPECT_TRUE(roller->refillCostTxt->transform().IsChildOf(&roller->refillUI->transform()));
  EXPECT_TRUE(inTree(roller->infiniteRopeOpenSprite.Get()));
  EXPECT_TRUE(inTree(roller->offerPopUp.Get()));
  // The one yarn look: the winding, the rope and the clothes sewn from it.
  ASSERT_NE(roller->material, nullptr);
  EXPECT_EQ(roller->splineRenderer->material, roller->material);
  const auto* look = roller->rope->gameObject().GetComponent<engine::RopeRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->material, roller->material);
  EXPECT_FALSE(look->Enabled());  // the rope lies unseen at the roller
  // What an infinite roller hides is its first child: the winding.
  EXPECT_EQ(root->transform().GetChild(0), &roller->splineRenderer->transform());
  // The marker pulses on a unit scale; its disc carries the size.
  EXPECT_EQ(roller->node->transform().LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(roller->infiniteRopeOpenSprite->ActiveSelf());
  EXPECT_FALSE(roller->offerPopUp->ActiveSelf());
}

}  // namespace
