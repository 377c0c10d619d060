/*
 * Exercises the event bus: EventManager::Get hands out one shared event object per event class,
 * and listeners are added to it, removed from it and called by Execute. Handlers may be added
 * alone, as a plain list that allows duplicates, or together with a subscriber object, which
 * allows one handler per object and ties the handler to that object being active. The Listener
 * component and the callables write to a log, so the tests can compare which handlers ran and in
 * what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/FrameLoop.h"
#include "game/core/EventBus.h"

using namespace game;

namespace {
// The log pointer must be set before an event reaches the listener, since both handlers write
// through it unchecked.
struct Listener : engine::Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  void OnSave() { log->push_back(id); }
  void OnFlag(bool v) { log->push_back(id + (v ? ":1" : ":0")); }
};
}  // namespace

TEST(EventBus, OneInstancePerEventClass) {
  engine::World world;
  auto& a = EventManager::Get<UnlockModel>();
  auto& b = EventManager::Get<UnlockModel>();
  EXPECT_EQ(&a, &b);
  EXPECT_NE(static_cast<void*>(&EventManager::Get<UnlockSewing>()), static_cast<void*>(&a));
}

TEST(EventBus, OneArgumentHandlersAsAMulticastList) {
  engine::World world;
  std::vector<std::string> log;
  auto* l = engine::GameObject::Create("l")->AddComponent<Listener>();
  l->log = &log;
  l->id = "l";
  auto& ev = EventManager::Get<TestEventWithParameter>();
  const auto h = engine::Delegate<bool>::Bind<&Listener::OnFlag>(l);
  ev.AddListener(h);
  // Adding the same handler twice is kept as two entries, so one raise calls it twice, and one
  // removal takes away a single entry.
  ev.AddListener(h);
  ev.Execute(true);
  EXPECT_EQ(log, (std::vector<std::string>{"l:1", "l:1"}));
  ev.RemoveListener(h);
  log.clear();
  ev.Execute(false);
  EXPECT_EQ(log, (std::vector<std::string>{"l:0"}));
  // Removing what was never added changes nothing; raising with nobody does nothing.
  ev.RemoveListener(
      engine::Delegate<bool>::Bind<&Listener::OnFlag>(static_cast<Listener*>(nullptr)));
  // The first of these two removals takes the entry that is left, the second finds nothing. The
  // log therefore stays at the one line from the raise before.
  ev.RemoveListener(h);
  ev.RemoveListener(h);
  ev.Execute(true);
  EXPECT_EQ(log.size(), 1u);
}

TEST(EventBus, SubscriberTrackingDropsInactiveSubscribersForGood) {
  engine::World world;
  std::vector<std::string> log;
  auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
  auto* b = engine::GameObject::Create("b")->AddComponent<Listener>();
  a->log = b->log = &log;
  a->id = "a";
  b->id = "b";
  auto& ev = EventManager::Get<TestEventWithoutParameter>();
  ev.AddListener(engine::Delegate<>::Bind<&Listener::OnSave>(a), &a->gameObject());
  // A second handler for the same subscriber object is ignored entirely.
  ev.AddListener(engine::Delegate<>::Bind<&Listener::OnSave>(b), &a->gameObject());
  ev.AddListener(engine::Delegate<>::Bind<&Listener::OnSave>(b), &b->gameObject());
  // Three adds leave two handlers, since the second add named a subscriber that already had one.
  EXPECT_EQ(ev.HandlerCount(), 2u);

  a->gameObject().SetActive(false);
  // The raise itself drops the handler of the inactive subscriber, so switching the object on
  // again does not bring it back.
  ev.Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  a->gameObject().SetActive(true);
  ev.Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "b"}));  // a stays dropped

  // A subscriber that is not mapped cannot remove anything.
  ev.RemoveListener(engine::Delegate<>::Bind<&Listener::OnSave>(b), &a->gameObject());
  // The handler passed was b's, which is registered, but the subscriber named was a, which the
  // raise had dropped. The subscriber decides, so b's handler stays.
  EXPECT_EQ(ev.HandlerCount(), 1u);
  ev.RemoveListener(engine::Delegate<>::Bind<&Listener::OnSave>(b), &b->gameObject());
  EXPECT_EQ(ev.HandlerCount(), 0u);
}

TEST(EventBus, ARaiseCallsTheListAsItWasWhenItBegan) {
  engine::World world;
  std::vector<std::string> log;
  auto& ev = EventManager::Get<BossArrived>();
  // The addresses of these tokens give the two callables their identity, which lets RemoveListener
  // find the right one. The callable second is declared before first because first captures it.
  int token1 = 0, token2 = 0;
  const auto second =
      engine::Delegate<bool>::Callable([&](bool) { log.push_back("second"); }, &token2);
  const auto first = engine::Delegate<bool>::Callable(
      [&](bool) {
        log.push_back("first");
        ev.RemoveListener(second);  // still called in this raise
        ev.AddListener(second);     // not called twice in this raise
      },
      &token1);
  ev.AddListener(first);
  ev.AddListener(second);
  ev.Execute(false);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(EventBus, AHandlerOfADestroyedObjectIsNotCalled) {
  engine::World world;
  engine::FrameLoop loop{world};
  std::vector<std::string> log;
  auto* l = engine::GameObject::Create("l")->AddComponent<Listener>();
  l->log = &log;
  auto& ev = EventManager::Get<BossTours>();
  ev.AddListener(engine::Delegate<bool>::Bind<&Listener::OnFlag>(l));
  // The handler is never removed from the event. The event has to find out by itself that the
  // target is gone, or the raise would call into a destroyed component.
  engine::Destroy(&l->gameObject());
  loop.RunFrame(1 / 60.f);
  ev.Execute(true);
  EXPECT_TRUE(log.empty());
}
