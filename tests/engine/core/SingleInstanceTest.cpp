// Single instances live in their world: two worlds side by side each keep their own manager,
// a later copy in the same world removes itself, and which world is current follows the
// frame, a scope or the end of a world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/CurrentWorld.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A manager as the game writes one: the first of a world stays, a later copy removes itself.
struct Manager : Component {
  static Manager* Instance() { return _instance.Get(); }
  void Awake() override {
    if (_instance && _instance.Get() != this) {
      Destroy(&gameObject());
      return;
    }
    _instance = this;
  }
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }
  // Which world's manager the frame reaches from inside this world's Update.
  void Update() override { seenInUpdate = Instance(); }
  Manager* seenInUpdate = nullptr;
  static inline SingleInstance<Manager> _instance;
};

// A second purpose for the same type, kept apart by its key.
struct OtherKey;
SingleInstance<Manager, OtherKey> g_other;

Manager* AddManager(const char* name) {
  return GameObject::Create(name)->AddComponent<Manager>();
}

TEST(SingleInstance, EachWorldKeepsItsOwnAndACopyRemovesItselfOnlyWithinItsWorld) {
  World a;
  Manager* first = AddManager("A manager");
  Manager* copy = AddManager("A copy");
  World b;
  EXPECT_EQ(Manager::Instance(), nullptr) << "a new world has none of the other's";
  Manager* second = AddManager("B manager");
  EXPECT_EQ(Manager::Instance(), second);
  FrameLoop{b}.RunFrame(kFrame);
  FrameLoop{a}.RunFrame(kFrame);

  EXPECT_TRUE(first->gameObject().ActiveSelf());
  EXPECT_EQ(a.ObjectCount(), 1u) << "the copy in the same world removed itself";
  EXPECT_EQ(b.ObjectCount(), 1u) << "the other world's manager stayed";
  EXPECT_EQ(Manager::_instance.In(a), first);
  EXPECT_EQ(Manager::_instance.In(b), second);
  EXPECT_EQ(first->seenInUpdate, first) << "a step runs with its own world current";
  EXPECT_EQ(second->seenInUpdate, second);
  (void)copy;
}

TEST(SingleInstance, AKeyOfItsOwnIsASlotApartAndADestroyedInstanceReadsAsNone) {
  World world;
  Manager* manager = AddManager("manager");
  EXPECT_EQ(g_other.Get(), nullptr);
  Manager* other = GameObject::Create("other")->AddComponent<Manager>();
  FrameLoop{world}.RunFrame(kFrame);  // the second Manager removes itself from the Manager slot
  g_other = manager;
  EXPECT_EQ(g_other.Get(), manager);
  EXPECT_EQ(Manager::Instance(), manager);

  Destroy(&manager->gameObject());
  FrameLoop{world}.RunFrame(kFrame);
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_FALSE(g_other) << "the reference is weak";
  g_other.Reset();
  (void)other;
}

TEST(SingleInstance, NoWorldMeansNoInstance) {
  ASSERT_EQ(World::TryCurrent(), nullptr);
  EXPECT_EQ(Manager::Instance(), nullptr);
  g_other.Reset();  // harmless without a world
}

TEST(CurrentWorld, AScopeAFrameAndAStepGiveThePreviousWorldBack) {
  World a;
  World b;
  ASSERT_EQ(&World::Current(), &b);
  {
    CurrentWorld scope(a);
    EXPECT_EQ(&World::Current(), &a);
    {
      CurrentWorld inner(b);
      EXPECT_EQ(&World::Current(), &b);
    }
    EXPECT_EQ(&World::Current(), &a);
  }
  EXPECT_EQ(&World::Current(), &b);

  FrameLoop{a}.RunFrame(kFrame);
  EXPECT_EQ(&World::Current(), &b) << "stepping a does not leave it current";

  FrameLoop loop(a);
  World* seenByInput = nullptr;
  loop.RunFrame(kFrame, [&](InputState&) { seenByInput = World::TryCurrent(); });
  EXPECT_EQ(seenByInput, &a) << "the caller's input is part of the loop's frame";
  EXPECT_EQ(&World::Current(), &b);
}

TEST(CurrentWorld, WhenAWorldGoesAnotherCurrentOneStaysOrTheLatestLiveTakesOver) {
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  auto c = std::make_unique<World>();
  // The current world (c) goes: the latest live one (b) takes over.
  c.reset();
  EXPECT_EQ(World::TryCurrent(), b.get());
  // A world that is not current goes: the current one stays.
  {
    CurrentWorld scope(*a);
    b.reset();
    EXPECT_EQ(World::TryCurrent(), a.get());
  }
  EXPECT_EQ(World::TryCurrent(), a.get()) << "b went inside the scope: the latest live world";
  // The oldest goes while a later one lives: the later one, never a freed one.
  auto d = std::make_unique<World>();
  {
    CurrentWorld scope(*a);
    a.reset();
    EXPECT_EQ(World::TryCurrent(), d.get());
  }
  EXPECT_EQ(World::TryCurrent(), d.get());
  d.reset();
  EXPECT_EQ(World::TryCurrent(), nullptr);
}

}  // namespace
}  // namespace engine
