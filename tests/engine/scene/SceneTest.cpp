/*
 * Checks scene loading, lookups by name, type and tag, and how transforms and activity pass from
 * parent to child. Scenes are registered as functions that create their objects; a load is either
 * immediate or queued until the frame ends, so the tests look both before and after RunFrame. The
 * transform tests need no loop, as their results can be read straight after each call.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
struct Marker : Component {
  int value = 0;
};
struct Other : Component {};

// Compares each axis with an absolute tolerance, since rotations leave small remainders where an
// exact zero is expected.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}
}  // namespace

TEST(Scene, LoadReplacesSceneObjectsButKeepsSurvivors) {
  World world;
  FrameLoop loop{world};
  auto& scenes = world.Scenes();
  scenes.Register(0, "Boot", [](Scene&) {
    GameObject* m = GameObject::Create("Manager");
    DontDestroyOnLoad(m);
    GameObject::Create("BootOnly");
  });
  scenes.Register(2, "Level1", [](Scene&) { GameObject::Create("Floor")->AddComponent<Marker>(); });
  // Only indices 0 and 2 are registered, yet the count is 3: the highest index plus one, with the
  // gap included.
  EXPECT_EQ(scenes.SceneCountInBuildSettings(), 3);
  ASSERT_TRUE(scenes.LoadSceneImmediate(0));
  EXPECT_NE(GameObject::Find("BootOnly"), nullptr);

  ASSERT_TRUE(scenes.LoadScene(2));
  EXPECT_NE(GameObject::Find("BootOnly"), nullptr);  // loads at the end of the frame
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
  EXPECT_NE(GameObject::Find("Manager"), nullptr);
  EXPECT_NE(GameObject::Find("Floor"), nullptr);
  EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 2);
  // Floor is the only root here; the surviving Manager is not listed under the newly loaded scene.
  EXPECT_EQ(scenes.ActiveScene().GetRootGameObjects().size(), 1u);

  // A refused load queues nothing, so the next frame leaves the current scene in place.
  EXPECT_FALSE(scenes.LoadScene(7));  // not in the build
  loop.RunFrame(1 / 60.f);
  EXPECT_NE(GameObject::Find("Floor"), nullptr);
}

TEST(Scene, FindByTypeAndTagSkipInactive) {
  World world;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Marker>()->value = 1;
  a->SetTag("Roller");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Marker>()->value = 2;
  b->SetTag("Roller");
  b->AddComponent<Other>();
  EXPECT_EQ(FindObjectOfType<Marker>()->value, 1);
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>()->value, 2);
  // Passing true brings inactive objects back into the search, and a comes first again.
  EXPECT_EQ(FindObjectOfType<Marker>(true)->value, 1);
  EXPECT_EQ(GameObject::FindWithTag("Roller"), b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Roller").size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
}

TEST(Transform, ParentingKeepsWorldPoseUnlessAsked) {
  World world;
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(glm::vec3(2));
  GameObject* child = GameObject::Create("c");
  child->transform().SetPosition({10, 0, 5});

  // The child lies 5 along world +z from the parent. Undoing the yaw gives -5 on x, and dividing
  // by the scale of 2 gives -2.5.
  child->transform().SetParent(&parent->transform());
  EXPECT_TRUE(Near(child->transform().Position(), {10, 0, 5}));
  // Yaw +90 turns forward (+z) to +x, so a world offset of +z is local -x (scaled by 2).
  EXPECT_TRUE(Near(child->transform().LocalPosition(), {-2.5f, 0, 0}));
  EXPECT_TRUE(Near(parent->transform().Forward(), {1, 0, 0}));
  // One unit of local +z is scaled to 2, turned to +x and added to the parent's 10, giving 12.
  EXPECT_TRUE(Near(parent->transform().TransformPoint({0, 0, 1}), {12, 0, 0}));
  EXPECT_TRUE(Near(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

  child->transform().SetParent(nullptr);
  EXPECT_TRUE(Near(child->transform().Position(), {10, 0, 5}));
  EXPECT_TRUE(Near(child->transform().LossyScale(), glm::vec3(1)));

  // With false the local values stay and the world pose changes: local (10, 0, 5) now stands for
  // world (20, 0, -20).
  child->transform().SetParent(&parent->transform(), false);
  EXPECT_TRUE(Near(child->transform().LocalPosition(), {10, 0, 5}));
}

TEST(Transform, EulerAnglesRoundTripInTheEnginesConvention) {
  const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},   {0, 270, 0},
                             {10, 20, 30}, {350, 45, 5}, {0, 0, 180}};
  for (const auto& e : cases) {
    const glm::vec3 back = EulerFromQuat(QuatFromEuler(e));
    // Compares the rotations, not the angles, because different triples can mean the same
    // rotation: (0, 0, 180) equals (180, 180, 0).
    EXPECT_LT(AngleBetween(QuatFromEuler(back), QuatFromEuler(e)), 0.01f)
        << e.x << "," << e.y << "," << e.z;
  }
  EXPECT_TRUE(Near(EulerFromQuat(QuatFromEuler({30, 0, 0})), {30, 0, 0}, 1e-3f));
  // Pitch +90 looks down.
  EXPECT_TRUE(Near(QuatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));
}

TEST(Transform, DeactivatingAParentDisablesTheSubtree) {
  World world;
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  Marker* m = c->AddComponent<Marker>();
  p->SetActive(false);
  EXPECT_FALSE(m->IsActiveAndEnabled());
  EXPECT_EQ(p->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(p->GetComponentInChildren<Marker>(true), m);
  // The child's own flag was never cleared, so leaving the parent is enough to make the marker
  // active again.
  c->transform().SetParent(nullptr);  // leaves the inactive parent
  EXPECT_TRUE(m->IsActiveAndEnabled());
}
