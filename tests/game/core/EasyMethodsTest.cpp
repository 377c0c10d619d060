/*
 * Checks the small static helpers of EasyMethods and the lookup behind MonoSingleton on objects
 * made by hand in a bare world. The helper tests need no frames, because each call works on the
 * objects as they stand. They mostly pin down edges: limits that are strict or inclusive, which
 * object wins a tie, and what an empty result looks like. The singleton test does run frames, so
 * that a destroyed object is really gone before the next lookup.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "game/core/EasyMethods.h"
#include "game/core/MonoSingleton.h"

using namespace game;

TEST(EasyMethods, IsEqualV3IgnoresHeightAndIsStrict) {
  struct Case {
    glm::vec3 a, b;
    float min;
    bool equal;
  };
  // The limit is min + 0.1 and holds for x and z separately, not for the straight-line distance.
  // With min 0.5 the limit is 0.6: offsets of 0.55 and 0.5 pass, although the points are about
  // 0.74 apart, while 0.65 on x alone fails.
  const Case cases[] = {
      {{0, 0, 0}, {0.09f, 0, 0.09f}, 0.0f, true},
      {{0, 0, 0}, {0.1f, 0, 0}, 0.0f, false},  // strictly below min + 0.1
      {{0, 0, 0}, {0, 0, 0.1f}, 0.0f, false},
      {{0, 0, 0}, {0, 50, 0}, 0.0f, true},  // height alone never matters
      {{1, 0, 1}, {1.55f, 0, 0.5f}, 0.5f, true},
      {{1, 0, 1}, {1.65f, 0, 1}, 0.5f, false},
  };
  for (const auto& c : cases) EXPECT_EQ(EasyMethods::IsEqualV3(c.a, c.b, c.min), c.equal);
}

TEST(EasyMethods, ClosestByTagTiesAndRange) {
  engine::World world;
  auto make = [](const char* name, glm::vec3 p, const char* tag) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(p);
    go->SetTag(tag);
    return go;
  };
  auto* a = make("a", {2, 0, 0}, "Roller");
  auto* b = make("b", {-2, 0, 0}, "Roller");  // same distance as a
  auto* far = make("far", {10, 0, 0}, "Roller");
  make("other", {0.5f, 0, 0}, "Sewing");
  EXPECT_EQ(EasyMethods::FindClosestObject("Roller", {0, 0, 0}), a);  // first found wins
  // Both stand at squared distance 4, and a range of 4 still takes them in, so the bound is
  // inclusive.
  EXPECT_EQ(EasyMethods::FindClosestObjectWithRange("Roller", {0, 0, 0}, 4.0f), b);  // later wins
  // The range is compared with the squared distance as it is: 3.9 < 2^2 excludes both.
  EXPECT_EQ(EasyMethods::FindClosestObjectWithRange("Roller", {0, 0, 0}, 3.9f), nullptr);
  EXPECT_EQ(EasyMethods::FindClosestObject("Nothing", {0, 0, 0}), nullptr);
  // The list puts b ahead of a, so in this overload the tie goes to the earlier entry.
  std::vector<engine::Transform*> list{&far->transform(), &b->transform(), &a->transform()};
  EXPECT_EQ(EasyMethods::FindClosestObject(list, {0, 0, 0}), &b->transform());
  EXPECT_EQ(EasyMethods::FindClosestObject(std::vector<engine::Transform*>{}, {0, 0, 0}), nullptr);
  EXPECT_TRUE(EasyMethods::IsIndexInList(list, 2));
  EXPECT_FALSE(EasyMethods::IsIndexInList(list, 3));
  EXPECT_FALSE(EasyMethods::IsIndexInList(list, -1));
  EasyMethods::CloseOpenAllList({a, b}, false);
  EXPECT_FALSE(a->ActiveSelf());
  // The search by tag passes over inactive objects, so far wins at distance 10 once a and b are
  // switched off.
  EXPECT_EQ(EasyMethods::FindClosestObject("Roller", {0, 0, 0}), far);
}

namespace {
struct OnlyOne : MonoSingleton<OnlyOne> {
  int id = 0;
};
}  // namespace

TEST(MonoSingleton, FindsTheNextOneAfterTheCachedOneIsDestroyed) {
  engine::World world;
  engine::FrameLoop loop{world};
  EXPECT_EQ(OnlyOne::Instance(), nullptr);
  auto* first = engine::GameObject::Create("1")->AddComponent<OnlyOne>();
  first->id = 1;
  auto* second = engine::GameObject::Create("2")->AddComponent<OnlyOne>();
  second->id = 2;
  EXPECT_EQ(OnlyOne::Instance(), first);
  // The frame after Destroy carries the destruction out. Instance() must then notice that its
  // cached object is gone and search again, and with nobody left it gives null.
  engine::Destroy(&first->gameObject());
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(OnlyOne::Instance(), second);
  engine::Destroy(&second->gameObject());
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(OnlyOne::Instance(), nullptr);
}
