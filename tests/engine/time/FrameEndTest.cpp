// The end-of-frame hooks: where a frame's changes are complete. They run once per frame of
// the frame loop (paused frames too), after the step, and before a requested scene load
// builds the next scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/FrameEnd.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts its updates; its end-of-frame hook notes how many it had seen by then.
struct Counter : Component {
  std::vector<std::string>* log = nullptr;
  int updates = 0;
  void Awake() override {
    World::Current().GetSystem<FrameEnd>().Add(Delegate<>::Bind<&Counter::AtFrameEnd>(this));
  }
  void Update() override { ++updates; }
  void AtFrameEnd() { log->push_back("end after " + std::to_string(updates)); }
};

Counter* MakeCounter(std::vector<std::string>& log) {
  LifecycleBatch batch;
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  counter->log = &log;
  return counter;
}

TEST(FrameEnd, RunsOnceAtTheEndOfEveryFramePausedOnesToo) {
  World world;
  std::vector<std::string> log;
  MakeCounter(log);
  FrameLoop loop(world);
  loop.RunFrames(2, kFrame);
  loop.SetPaused(true);
  loop.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"end after 1", "end after 2", "end after 2"}));
}

TEST(FrameEnd, AHookOfAGoneObjectIsDroppedAndOneCanBeRemoved) {
  World world;
  std::vector<std::string> log;
  Counter* kept = MakeCounter(log);
  Counter* gone = MakeCounter(log);
  FrameEnd& hooks = world.GetSystem<FrameEnd>();
  ASSERT_EQ(hooks.HookCount(), 2u);
  Destroy(&gone->gameObject());
  FrameLoop loop(world);
  loop.RunFrame(kFrame);  // freed at the end of the step, before the hooks
  EXPECT_EQ(log, std::vector<std::string>{"end after 1"});
  EXPECT_EQ(hooks.HookCount(), 1u);

  hooks.Remove(Delegate<>::Bind<&Counter::AtFrameEnd>(kept));
  loop.RunFrame(kFrame);
  EXPECT_EQ(log.size(), 1u);
}

// A scene load replaces the scene at the end of the step; the frame's hooks have run by then,
// so what they store is the frame's play, not something of the scene being built.
TEST(FrameEnd, RunsBeforeARequestedSceneLoadBuildsTheNextScene) {
  World world;
  std::vector<std::string> log;
  world.Scenes().Register(1, "First", [&](Scene&) { MakeCounter(log); });
  world.Scenes().Register(2, "Second", [&](Scene&) { log.push_back("second built"); });
  world.Scenes().LoadSceneImmediate(1);
  FrameLoop loop(world);
  loop.RunFrame(kFrame);
  world.Scenes().LoadScene(2);
  loop.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"end after 1", "end after 2", "second built"}));
}

}  // namespace
}  // namespace engine
