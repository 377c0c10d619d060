// The renderer and the front-end walk registries, never the scene: every render component
// must be listed exactly while it is switched on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

// Holds no state, because each test body builds its own World; the typed suite runs that body once
// for each type in RenderComponents.
template <typename T>
class RenderRegistryTest : public ::testing::Test {};

using RenderComponents = ::testing::Types<MeshRenderer, ParticleSystem, WorldText, Camera>;
TYPED_TEST_SUITE(RenderRegistryTest, RenderComponents);

// Looks the pointer up by address in the current world's registry. A missing registry counts as
// not listed, so the check also works before one exists for T.
template <typename T>
bool Listed(const T* item) {
  const auto* registry = World::Current().FindSystem<Registry<T>>();
  if (!registry) return false;
  const auto& items = registry->Items();
  return std::find(items.begin(), items.end(), item) != items.end();
}

TYPED_TEST(RenderRegistryTest, ListedExactlyWhileSwitchedOn) {
  World world;
  FrameLoop loop{world};
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  auto* item = child->AddComponent<TypeParam>();
  // No frame has run yet, so listing has to happen within AddComponent itself, and the switches
  // below must likewise act at once.
  EXPECT_TRUE(Listed(item));

  item->SetEnabled(false);
  EXPECT_FALSE(Listed(item));
  item->SetEnabled(true);
  parent->SetActive(false);  // switched off through its parent
  EXPECT_FALSE(Listed(item));
  parent->SetActive(true);
  EXPECT_TRUE(Listed(item));

  // An object created switched off is not drawn until it is switched on.
  GameObject* hidden = GameObject::Create("Hidden");
  // Switching off comes before AddComponent, so this covers a component that starts out inactive
  // rather than one that is removed later.
  hidden->SetActive(false);
  auto* later = hidden->AddComponent<TypeParam>();
  EXPECT_FALSE(Listed(later));
  hidden->SetActive(true);
  EXPECT_TRUE(Listed(later));

  // The object goes away during the frame, after which item must not be used. The count is checked
  // instead: of the two components only later remains, so a leftover entry would give 2.
  Destroy(child);
  loop.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(World::Current().FindSystem<Registry<TypeParam>>()->Size(), 1u);
}

TEST(CameraMainTest, TheTaggedSwitchedOnCameraWinsElseTheFirstSwitchedOn) {
  World world;
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), plain);
  GameObject* mainObject = GameObject::Create("Main Camera");
  mainObject->SetTag("MainCamera");
  // Added after plain, so it can win only through its tag and not by being first.
  auto* tagged = mainObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), plain);
  // Turns the camera off through its object rather than its own flag; with tagged still disabled,
  // no candidate is left and Main returns null.
  plain->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), tagged);
}

}  // namespace
}  // namespace engine
