/*
 * Checks that a registry of components holds exactly those that are active and enabled. Listed
 * enters it in OnEnable and leaves it in OnDisable, so the tests only switch, reparent or destroy
 * objects and then look at the current registry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/time/FrameLoop.h"

namespace {

class Listed : public engine::Component {
 public:
  void OnEnable() override { engine::Enlist(*this); }
  void OnDisable() override { engine::Leave(*this); }
};

// Searches by address and not by position, because a leaver's place is taken by the last entry.
bool Has(const Listed* c) {
  const auto& items = engine::Registry<Listed>::Current().Items();
  return std::find(items.begin(), items.end(), c) != items.end();
}

TEST(RegistryTest, FollowsActivationAndDestructionOfObjectsAndComponents) {
  engine::World world;
  engine::FrameLoop loop{world};
  auto* a = engine::GameObject::Create("a")->AddComponent<Listed>();
  auto* b = engine::GameObject::Create("b")->AddComponent<Listed>();
  auto* c = engine::GameObject::Create("c")->AddComponent<Listed>();
  loop.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(engine::Registry<Listed>::Current().Size(), 3u);

  a->gameObject().SetActive(false);  // the hole is filled by the last one
  EXPECT_FALSE(Has(a));
  EXPECT_TRUE(Has(b) && Has(c));
  b->SetEnabled(false);
  EXPECT_FALSE(Has(b));
  a->gameObject().SetActive(true);
  EXPECT_TRUE(Has(a));

  engine::Destroy(&c->gameObject());
  loop.RunFrame(1.0f / 60.0f);
  // Only a is left: b is still disabled, and c went out with its object.
  EXPECT_EQ(engine::Registry<Listed>::Current().Size(), 1u);
  EXPECT_TRUE(Has(a));
}

TEST(RegistryTest, ParentSwitchedOffTakesChildrenOut) {
  engine::World world;
  engine::FrameLoop loop{world};
  auto* parent = engine::GameObject::Create("parent");
  auto* child = engine::GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  auto* listed = child->AddComponent<Listed>();
  loop.RunFrame(1.0f / 60.0f);
  // The child's own flag is untouched; the parent's state alone takes it out, with no frame in
  // between.
  parent->SetActive(false);
  EXPECT_FALSE(Has(listed));
  parent->SetActive(true);
  EXPECT_TRUE(Has(listed));
}

}  // namespace
