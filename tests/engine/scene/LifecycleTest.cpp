/*
 * Checks which lifecycle hooks run, how often and in what order. Components append "id.Hook"
 * strings to one shared list, and the tests compare it as a whole sequence, clearing it midway
 * where only the calls after a change matter. Some hooks run inside the call that adds or
 * activates something, others wait for the loop to run a frame, so the place of each RunFrame is
 * part of what is tested. Further tests cover references to destroyed objects, the destruction
 * counter, fixed steps and time scaling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

// Lives as long as the program, so without the clear in SetUp the calls of one test would show up
// in the next.
std::vector<std::string> g_calls;

// Keeps the expected lists short and exact: Update is logged on its first call only, and
// FixedUpdate is counted but never logged, because a 1/60 s frame may or may not contain a 0.02 s
// step.
class Recorder : public Component {
 public:
  // Inside the parentheses id means the parameter, which hides the member of the same name.
  explicit Recorder(std::string id = "r") : id(std::move(id)) {}
  std::string id;
  int updates = 0;
  int fixedUpdates = 0;
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override {
    if (updates++ == 0) g_calls.push_back(id + ".Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// The world is declared before the loop because the loop is built on it; destruction runs in
// reverse, so the loop goes first.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  World world;
  FrameLoop loop{world};
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, OrderAcrossActivationChanges) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  // On an active object Awake and OnEnable run before AddComponent returns, while Start waits for
  // the next frame and comes ahead of the first Update there.
  EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));

  g_calls.clear();
  go->SetActive(false);
  go->SetActive(true);
  loop.RunFrame(1 / 60.f);
  // Awake and Start run once only.
  EXPECT_EQ(g_calls, (Calls{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeIsDeferredUntilFirstActive) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Running a frame does not wake the child, though its own flag is on; the parent's activation
  // does, before SetActive returns.
  loop.RunFrame(1 / 60.f);
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
  GameObject* go = GameObject::Create("a");
  {
    // Without the batch, AddComponent would already have run OnEnable by the time
    // SetEnabled(false) is called.
    LifecycleBatch batch;  // configure before Awake, as a builder does
    go->AddComponent<Recorder>()->SetEnabled(false);
  }
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(g_calls, (Calls{"r.Awake"}));
  go->GetComponent<Recorder>()->SetEnabled(true);
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, BatchRunsAwakeAfterTheWholeTreeIsConfigured) {
  struct Reader : Component {
    int configured = 0;
    // -1 means Awake never ran, while 0 would mean it ran before configured was set.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = configured; }
  };
  Reader* r = nullptr;
  {
    LifecycleBatch batch;
    r = GameObject::Create("x")->AddComponent<Reader>();
    r->configured = 7;
  }
  EXPECT_EQ(r->seenInAwake, 7);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadGoneAfterwards) {
  GameObject* parent = GameObject::Create("p");
  parent->AddComponent<Recorder>("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  Recorder* cr = child->AddComponent<Recorder>("c");
  // One reference is to the destroyed object itself, the other to a component on its child, so the
  // test also shows that the whole subtree goes.
  ObjectRef<GameObject> parentRef(parent);
  ObjectRef<Recorder> childRef(cr);
  loop.RunFrame(1 / 60.f);
  g_calls.clear();

  // Readers that skip asking their references while nothing was destroyed rely on the count
  // standing still until the objects really go, and moving once they do.
  const std::uint64_t before = Object::Destructions();
  Destroy(parent);
  EXPECT_TRUE(parentRef);  // still here until the frame ends
  EXPECT_TRUE(parent->IsDestroyPending());
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(Object::Destructions(), before);
  loop.RunFrame(1 / 60.f);
  EXPECT_GT(Object::Destructions(), before);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(childRef.Get(), nullptr);
  // Every OnDisable comes before the first OnDestroy, and the parent comes before the child in
  // both rounds.
  EXPECT_EQ(g_calls, (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, RefToASlotReusedByANewObjectStaysGone) {
  GameObject* a = GameObject::Create("a");
  ObjectRef<GameObject> ref(a);
  // Goes at once, without waiting for a frame, which lets the next Create take over the slot. The
  // checks hold whether or not it does.
  DestroyImmediate(a);
  GameObject* b = GameObject::Create("b");  // likely the same slot
  EXPECT_FALSE(ref);
  EXPECT_NE(ref.Get(), b);
}

TEST_F(LifecycleTest, NeverAwokenObjectGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("a");
  // Switched off before the component is added, so Awake never runs and there is nothing for
  // OnDestroy to answer.
  go->SetActive(false);
  go->AddComponent<Recorder>();
  Destroy(go);
  loop.RunFrame(1 / 60.f);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Without this flag every frame would create another object and the expected list would keep
      // growing.
      if (!done) {
        done = true;
        GameObject::Create("late")->AddComponent<Recorder>("late");
      }
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  loop.RunFrame(1 / 60.f);
  // An object created in the middle of the update pass is awake and enabled at once, but gets
  // neither Start nor Update until the next frame.
  EXPECT_EQ(g_calls, (Calls{"late.Awake", "late.OnEnable"}));
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(g_calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyComponentOnly) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = go->AddComponent<Recorder>();
  ObjectRef<Recorder> ref(r);
  loop.RunFrame(1 / 60.f);
  const std::uint64_t before = Object::Destructions();
  Destroy(r);
  loop.RunFrame(1 / 60.f);
  EXPECT_GT(Object::Destructions(), before);  // a component alone counts too
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->ActiveInHierarchy());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndTimeScale) {
  Recorder* r = GameObject::Create("a")->AddComponent<Recorder>();
  loop.RunFrames(60);  // one second of 60 fps
  // One second of game time in steps of 0.02 s gives 50 steps.
  EXPECT_EQ(r->fixedUpdates, 50);
  EXPECT_EQ(world.FixedStepCount(), 50);

  Time::SetTimeScale(16.0f);
  loop.RunFrames(60);
  // 60 frames at 16x are 16 s of game time, or 800 steps; the tolerance of one covers rounding at
  // the edge of a step.
  EXPECT_NEAR(world.FixedStepCount() - 50, 800, 1);
  Time::SetTimeScale(0.0f);
  const auto before = world.FixedStepCount();
  loop.RunFrames(60);
  EXPECT_EQ(world.FixedStepCount(), before);
}

TEST(Time, DeltaIsCappedBeforeScalingAndFixedStepReportsTheStep) {
  World world;
  FrameLoop loop{world};
  struct Probe : Component {
    float fixedDelta = 0;
    void FixedUpdate() override { fixedDelta = Time::DeltaTime(); }
  };
  Probe* p = GameObject::Create("p")->AddComponent<Probe>();
  Time::SetTimeScale(2.0f);
  loop.RunFrame(5.0f);  // a long hitch
  // The 5 s are cut to 1/3 s and then doubled to 2/3 s. Scaling first would give 10 s, cut to 1/3
  // s. The unscaled delta keeps the full 5 s.
  EXPECT_FLOAT_EQ(world.TimeData().deltaTime, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(world.TimeData().unscaledDeltaTime, 5.0f);
  EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
  EXPECT_EQ(Time::FrameCount(), 1);
}

namespace {

// Says which hooks ran, in order, through a shared log.
template <bool kFixed, bool kUpdate, bool kLate>
class Hooks : public Component {
 public:
  explicit Hooks(std::string id) : id(std::move(id)) {}
  std::string id;
  // The override exists even when its flag is off, and then it hands the call to the base. A
  // component whose Update does this is expected to be out of the updating count after its first
  // frame, just like one with no override.
  void FixedUpdate() override {
    if constexpr (kFixed)
      g_calls.push_back(id + ".Fixed");
    else
      Component::FixedUpdate();
  }
  void Update() override {
    if constexpr (kUpdate)
      g_calls.push_back(id + ".Update");
    else
      Component::Update();
  }
  void LateUpdate() override {
    if constexpr (kLate)
      g_calls.push_back(id + ".Late");
    else
      Component::LateUpdate();
  }
};

struct Idle : Component {};

}  // namespace

TEST_F(LifecycleTest, HooksAComponentDoesNotHaveAreNotCalledAndTheOthersKeepTheirOrder) {
  for (int i = 0; i < 3; ++i) GameObject::Create("idle")->AddComponent<Idle>();
  auto* a = GameObject::Create("a")->AddComponent<Hooks<false, true, false>>("a");
  GameObject::Create("idle")->AddComponent<Idle>();
  auto* b = GameObject::Create("b")->AddComponent<Hooks<true, true, true>>("b");
  GameObject::Create("c")->AddComponent<Hooks<true, false, false>>("c");
  // A frame as long as the fixed step, so each frame brings one fixed pass. This first one lets
  // the hooks a component lacks be found out, and its calls are thrown away.
  loop.RunFrame(0.02f);
  g_calls.clear();
  EXPECT_EQ(world.UpdatingComponentCount(), 2u);  // a and b; the idle ones cost nothing

  loop.RunFrame(0.02f);
  // Hooks run pass by pass over all components, not component by component; within a pass the
  // order is that of enabling.
  EXPECT_EQ(g_calls, (Calls{"b.Fixed", "c.Fixed", "a.Update", "b.Update", "b.Late"}));

  // Switched off and on again it comes last, as a newly enabled component does; an idle one
  // switched on again stays out.
  a->SetEnabled(false);
  a->SetEnabled(true);
  // Toggling a turns the update order a, b into b, a, and toggling b turns it back into a, b. The
  // fixed order, which a is not in, goes from b, c to c, b.
  b->gameObject().SetActive(false);
  b->gameObject().SetActive(true);
  loop.RunFrame(0.02f);
  g_calls.clear();
  loop.RunFrame(0.02f);
  EXPECT_EQ(g_calls, (Calls{"c.Fixed", "b.Fixed", "a.Update", "b.Update", "b.Late"}));
  EXPECT_EQ(world.UpdatingComponentCount(), 2u);

  Destroy(a);
  loop.RunFrame(0.02f);
  EXPECT_EQ(world.UpdatingComponentCount(), 1u);
}
