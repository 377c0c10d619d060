#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 50.0f;  // one physics step per frame

// Writes "<object>:<Kind>:<other's tag>@<step>" for every trigger call it gets.
class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>* out) : _out(out) {}
  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& other) override {
    Note("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  void Note(const char* kind, Collider& other) {
    _out->push_back(gameObject().Name() + ":" + kind + ":" + other.Tag() + "@" +
                    std::to_string(World::Current().FixedStepCount()));
  }
  std::vector<std::string>* _out;
};

// Sets its body's velocity every physics step, as the avatar's movement does.
class Drive : public Component {
 public:
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // `colliderFirst`: the collider joins the world as a static one, then moves onto the body.
  GameObject* Avatar(glm::vec3 at, float radius = 0.4f, bool colliderFirst = false) {
    GameObject* go = GameObject::Create("avatar");
    go->SetTag("Player");
    go->transform().SetPosition(at);
    if (!colliderFirst) go->AddComponent<Rigidbody>();
    go->AddComponent<CircleCollider>()->radius = radius;
    if (colliderFirst) go->AddComponent<Rigidbody>();
    go->AddComponent<Drive>();
    go->AddComponent<TriggerLog>(&log);
    return go;
  }
  GameObject* Pad(const std::string& name, glm::vec3 at, glm::vec3 size, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    go->AddComponent<TriggerLog>(&log);
    return go;
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  World world;
  FrameLoop loop{world};
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(PhysicsWorldTest, StaticSolidStopsTheDynamicBodyWhateverItsYaw) {
  struct Case {
    float yaw;
    glm::vec3 size;
    bool colliderFirst;
  };
  for (const Case& c :
       {Case{0.0f, {1.0f, 2.0f, 10.0f}, false}, Case{90.0f, {10.0f, 2.0f, 1.0f}, false},
        Case{0.0f, {1.0f, 2.0f, 10.0f}, true}}) {
    SCOPED_TRACE(testing::Message() << c.yaw << (c.colliderFirst ? " collider first" : ""));
    World local;
    FrameLoop localLoop{local};
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({2.5f, 0.0f, 0.0f});
    wall->transform().SetEulerAngles({0.0f, c.yaw, 0.0f});
    wall->AddComponent<BoxCollider>()->size = c.size;
    GameObject* avatar = Avatar({0.0f, 0.5f, 0.0f}, 0.4f, c.colliderFirst);
    avatar->GetComponent<Drive>()->velocity = {5.0f, 0.0f, 0.0f};
    localLoop.RunFrames(100, kFrame);
    EXPECT_EQ(avatar->GetComponent<Collider>()->AttachedRigidbody(),
              avatar->GetComponent<Rigidbody>());
    EXPECT_NEAR(avatar->transform().Position().x, 1.6f, 0.02f);
    EXPECT_FLOAT_EQ(avatar->transform().Position().y, 0.5f);  // height is the transform's
    EXPECT_NEAR(avatar->transform().Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(avatar->GetComponent<Rigidbody>()->Velocity().x, 0.0f, 0.01f);
  }
}

TEST_F(PhysicsWorldTest, TriggerEnterStayExitPerStepOnBothObjectsWithTags) {
  Pad("pad", {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "UnlockBox");
  GameObject* avatar = Avatar({-0.5f, 0.0f, 0.0f}, 0.25f);
  avatar->GetComponent<Drive>()->velocity = {2.5f, 0.0f, 0.0f};  // 0.05 per step
  // Overlap from x > 0.25 (step 16) until x >= 1.75 (step 46); boxes carry a 1 cm skin.
  loop.RunFrames(60, kFrame);
  const Lines lines = Take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "pad:Enter:Player@15");
  EXPECT_EQ(lines[1], "avatar:Enter:UnlockBox@15");
  EXPECT_EQ(lines[2], "pad:Stay:Player@16");
  EXPECT_EQ(lines[3], "avatar:Stay:UnlockBox@16");
  EXPECT_EQ(lines[lines.size() - 2], "pad:Exit:Player@46");
  EXPECT_EQ(lines.back(), "avatar:Exit:UnlockBox@46");
  // One Stay per step in between, on each side.
  EXPECT_EQ(lines.size(), 2u + 2u * (46 - 16) + 2u);
}

TEST_F(PhysicsWorldTest, SwitchingOffEndsContactsWithoutExitAndOnAgainEntersAfresh) {
  struct Case {
    const char* name;
    std::function<void(GameObject& pad, GameObject& avatar, bool on)> toggle;
    // Calls go in the order the colliders (re)joined the world.
    bool padRejoins;
  };
  const Case cases[] = {
      {"pad collider",
       [](GameObject& pad, GameObject&, bool on) { pad.GetComponent<Collider>()->SetEnabled(on); },
       true},
      {"pad object", [](GameObject& pad, GameObject&, bool on) { pad.SetActive(on); }, true},
      {"avatar collider",
       [](GameObject&, GameObject& avatar, bool on) {
         avatar.GetComponent<Collider>()->SetEnabled(on);
       },
       false},
      {"avatar object", [](GameObject&, GameObject& avatar, bool on) { avatar.SetActive(on); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World local;
    FrameLoop localLoop{local};
    log.clear();
    GameObject* pad = Pad("pad", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, "Roller");
    GameObject* avatar = Avatar({0.0f, 0.0f, 0.0f});
    localLoop.RunFrames(3, kFrame);
    EXPECT_EQ(Take(), (Lines{"pad:Enter:Player@1", "avatar:Enter:Roller@1", "pad:Stay:Player@2",
                             "avatar:Stay:Roller@2", "pad:Stay:Player@3", "avatar:Stay:Roller@3"}));
    c.toggle(*pad, *avatar, false);
    localLoop.RunFrames(3, kFrame);
    EXPECT_EQ(Take(), Lines{});
    c.toggle(*pad, *avatar, true);
    localLoop.RunFrames(1, kFrame);
    const Lines padFirst{"pad:Enter:Player@7", "avatar:Enter:Roller@7"};
    const Lines avatarFirst{"avatar:Enter:Roller@7", "pad:Enter:Player@7"};
    EXPECT_EQ(Take(), c.padRejoins ? avatarFirst : padFirst);
  }
}

TEST_F(PhysicsWorldTest, HandlersMayDestroyOrSwitchOffAnythingMidDispatch) {
  // Two pads under the avatar; the first one's Enter handler frees the second pad at once and
  // switches the avatar's collider off: nothing further is delivered for either, nothing
  // reaches freed memory.
  GameObject* first = Pad("first", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, "ClothBox");
  GameObject* second = Pad("second", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, "ModelBox");
  GameObject* avatar = Avatar({0.0f, 0.0f, 0.0f});
  ObjectRef<GameObject> secondRef(second);
  first->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
    DestroyImmediate(secondRef.Get());
    other.SetEnabled(false);
  };
  loop.RunFrames(2, kFrame);
  EXPECT_FALSE(secondRef.Alive());
  EXPECT_EQ(Take(), Lines{"first:Enter:Player@1"});

  // Deferred destroy of the other side from a handler: the rest of this step still sees it
  // (it is alive until the end of the frame), then it is gone without an Exit.
  avatar->GetComponent<Collider>()->SetEnabled(true);
  first->GetComponent<TriggerLog>()->onEnter = [](Collider& other) {
    Destroy(&other.gameObject());
  };
  loop.RunFrames(3, kFrame);
  EXPECT_EQ(Take(), (Lines{"first:Enter:Player@3", "avatar:Enter:ClothBox@3"}));
  EXPECT_EQ(world.GetSystem<PhysicsWorld>().ColliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, TimeScaleSixteenRunsSixteenTimesTheSteps) {
  Avatar({0.0f, 0.0f, 0.0f});
  auto& physics = world.GetSystem<PhysicsWorld>();
  const auto before = physics.StepCount();
  loop.RunFrames(60, 1.0f / 60.0f);
  const auto normal = physics.StepCount() - before;
  EXPECT_EQ(normal, 50u);
  Time::SetTimeScale(16.0f);
  const auto mid = physics.StepCount();
  loop.RunFrames(60, 1.0f / 60.0f);
  EXPECT_EQ(physics.StepCount() - mid, 16u * normal);
  EXPECT_EQ(static_cast<std::int64_t>(physics.StepCount()), world.FixedStepCount());
}

TEST_F(PhysicsWorldTest, KinematicBodiesAndMovingTriggersFollowTheirTransforms) {
  // A worker walked by hand (as navigation does) with a child trigger offset in front of it,
  // built the way a prefab is: configured before it joins the world.
  GameObject* worker = nullptr;
  {
    LifecycleBatch batch;
    worker = GameObject::Create("worker");
    worker->SetTag("Worker");
    worker->AddComponent<Rigidbody>()->isKinematic = true;
    worker->AddComponent<TriggerLog>(&log);
    GameObject* hands = GameObject::Create("hands", &worker->transform());
    hands->SetTag("Worker");
    hands->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    auto* reach = hands->AddComponent<CircleCollider>();
    reach->radius = 0.2f;
    reach->isTrigger = true;
  }
  GameObject* box = GameObject::Create("box");
  box->SetTag("ClothBox");
  box->transform().SetPosition({3.0f, 0.0f, 0.0f});
  box->AddComponent<BoxCollider>()->size = {0.5f, 1.0f, 0.5f};
  box->AddComponent<TriggerLog>(&log);

  loop.RunFrames(2, kFrame);
  EXPECT_EQ(Take(), Lines{});
  // Turned to face +x, its hands (1 ahead) reach the box at x = 3 from x = 2.
  worker->transform().SetPosition({2.0f, 0.0f, 0.0f});
  worker->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  loop.RunFrames(1, kFrame);
  // The body's object hears of its child collider's contacts.
  EXPECT_EQ(Take(), (Lines{"worker:Enter:ClothBox@3", "box:Enter:Worker@3"}));
  EXPECT_FLOAT_EQ(worker->transform().Position().x, 2.0f);  // a kinematic body is not moved

  // A trigger with no body moved onto a standing avatar.
  GameObject* avatar = Avatar({-5.0f, 0.0f, 0.0f});
  GameObject* pad = Pad("pad", {-8.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "MoneyBox");
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take().size(), 2u);  // the worker's stays
  pad->transform().SetPosition(avatar->transform().Position());
  loop.RunFrames(1, kFrame);
  const Lines lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "pad:Enter:Player@5"), lines.end());
}

TEST_F(PhysicsWorldTest, ShapeChangesApplyInPlaceAndLayersFilter) {
  GameObject* pad = Pad("pad", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "UnlockBox");
  Avatar({0.0f, 0.0f, 0.0f}, 0.2f);
  loop.RunFrames(1, kFrame);
  Take();
  // Growing the trigger (its size or its object's scale) keeps the contact going.
  pad->GetComponent<BoxCollider>()->size = {3.0f, 1.0f, 3.0f};
  pad->GetComponent<BoxCollider>()->Refresh();
  pad->transform().SetLocalScale({2.0f, 1.0f, 2.0f});
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take(), (Lines{"pad:Stay:Player@2", "avatar:Stay:UnlockBox@2"}));
  // Becoming a solid ends it like any leaving.
  pad->GetComponent<BoxCollider>()->isTrigger = false;
  pad->GetComponent<BoxCollider>()->Refresh();
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take(), (Lines{"pad:Exit:Player@3", "avatar:Exit:UnlockBox@3"}));
  pad->GetComponent<BoxCollider>()->isTrigger = true;
  pad->GetComponent<BoxCollider>()->Refresh();
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take().size(), 2u);

  // Layers that ignore each other do not meet.
  auto& physics = world.GetSystem<PhysicsWorld>();
  pad->SetLayer(3);
  physics.IgnoreLayerCollision(0, 3);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(3, 0));
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take(), (Lines{"pad:Exit:Player@5", "avatar:Exit:UnlockBox@5"}));
  physics.IgnoreLayerCollision(0, 3, false);
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take(), (Lines{"pad:Enter:Player@6", "avatar:Enter:UnlockBox@6"}));
}

TEST_F(PhysicsWorldTest, OverlapQueriesSeeCollidersWhereTheyAreNow) {
  GameObject* wall = GameObject::Create("wall");
  wall->AddComponent<BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
  GameObject* pad = Pad("pad", {5.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, "UnlockBox");
  pad->SetLayer(2);
  auto& physics = world.GetSystem<PhysicsWorld>();
  auto* wallCollider = wall->GetComponent<Collider>();
  auto* padCollider = pad->GetComponent<Collider>();

  EXPECT_EQ(physics.OverlapPoint({0.5f, 7.0f, 0.5f}), std::vector<Collider*>{wallCollider});
  EXPECT_EQ(physics.OverlapCircle({2.5f, 0.0f, 0.0f}, 1.6f),
            (std::vector<Collider*>{wallCollider, padCollider}));
  EXPECT_EQ(physics.OverlapCircle({2.5f, 0.0f, 0.0f}, 1.6f, false),
            std::vector<Collider*>{wallCollider});
  EXPECT_EQ(physics.OverlapCircle({2.5f, 0.0f, 0.0f}, 1.6f, true, 1 << 2),
            std::vector<Collider*>{padCollider});
  // Moved this frame, before any physics step: the query already sees it there.
  pad->transform().SetPosition({20.0f, 0.0f, 0.0f});
  EXPECT_EQ(physics.OverlapPoint({20.0f, 0.0f, 0.0f}), std::vector<Collider*>{padCollider});
  pad->SetActive(false);
  EXPECT_TRUE(physics.OverlapPoint({20.0f, 0.0f, 0.0f}).empty());
}

TEST_F(PhysicsWorldTest, MovingAParentCarriesAChildTriggerWithoutABody) {
  // A machine's pick-up area: a trigger on a child of an object that has no body; the machine
  // is moved (and turned) as a whole, never the area itself.
  GameObject* machine = GameObject::Create("machine");
  GameObject* area = Pad("area", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Machine");
  area->transform().SetParent(&machine->transform());
  area->transform().SetLocalPosition({0.0f, 0.0f, 2.0f});  // in front of the machine
  Avatar({10.0f, 0.0f, 0.0f}, 0.2f);
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take(), Lines{});

  // Turned to face +x from (8, 0): the area's centre lands on the avatar at (10, 0).
  machine->transform().SetPositionAndRotation({8.0f, 0.0f, 0.0f}, QuatFromEuler({0, 90, 0}));
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take(), (Lines{"area:Enter:Player@2", "avatar:Enter:Machine@2"}));

  // A grandparent moving carries it off again.
  GameObject* hall = GameObject::Create("hall");
  machine->transform().SetParent(&hall->transform());
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take().size(), 2u);  // re-parenting kept the world pose: still there
  hall->transform().SetPosition({0.0f, 0.0f, 30.0f});
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(Take(), (Lines{"area:Exit:Player@4", "avatar:Exit:Machine@4"}));
}

TEST_F(PhysicsWorldTest, UnmovedCollidersAreNotReadAgainEachStep) {
  auto& physics = world.GetSystem<PhysicsWorld>();
  std::vector<GameObject*> walls;
  for (int i = 0; i < 50; ++i) {
    walls.push_back(GameObject::Create("wall"));
    walls.back()->transform().SetPosition({2.0f * static_cast<float>(i), 0.0f, 20.0f});
    walls.back()->AddComponent<BoxCollider>();
    Pad("pad", {2.0f * static_cast<float>(i), 0.0f, -20.0f}, {1.0f, 1.0f, 1.0f}, "UnlockBox");
  }
  loop.RunFrames(1, kFrame);
  const auto settled = physics.TransformSyncCount();
  loop.RunFrames(20, kFrame);
  EXPECT_EQ(physics.TransformSyncCount(), settled);

  // One wall moved: that wall alone is read again, once.
  walls[7]->transform().SetPosition({0.0f, 0.0f, 40.0f});
  loop.RunFrames(5, kFrame);
  EXPECT_EQ(physics.TransformSyncCount(), settled + 1);
  EXPECT_EQ(physics.OverlapPoint({0.0f, 0.0f, 40.0f}),
            std::vector<Collider*>{walls[7]->GetComponent<Collider>()});

  // A configured field changed on an unmoved wall reaches the physics space once refreshed.
  walls[3]->GetComponent<BoxCollider>()->size = {1.0f, 1.0f, 9.0f};
  walls[3]->GetComponent<BoxCollider>()->Refresh();
  loop.RunFrames(1, kFrame);
  EXPECT_EQ(physics.OverlapPoint({6.0f, 0.0f, 24.0f}),
            std::vector<Collider*>{walls[3]->GetComponent<Collider>()});
}

TEST_F(PhysicsWorldTest, ADynamicBodysOwnWriteBackIsNotReadAgainButAHandMoveIs) {
  auto& physics = world.GetSystem<PhysicsWorld>();
  GameObject* avatar = Avatar({0.0f, 0.0f, 0.0f});
  avatar->GetComponent<Drive>()->velocity = {5.0f, 0.0f, 0.0f};
  loop.RunFrames(2, kFrame);
  const auto before = physics.TransformSyncCount();
  loop.RunFrames(10, kFrame);
  // Its collider follows the body each step; the body itself is not read back.
  EXPECT_EQ(physics.TransformSyncCount() - before, 10u);
  EXPECT_NEAR(avatar->transform().Position().x, 12.0f * 5.0f * kFrame, 1e-3f);

  avatar->GetComponent<Drive>()->velocity = {0.0f, 0.0f, 0.0f};
  avatar->transform().SetPosition({-30.0f, 0.0f, 0.0f});  // teleported by hand
  loop.RunFrames(1, kFrame);
  EXPECT_NEAR(avatar->transform().Position().x, -30.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, AStaticSolidStopsTheAvatarWhereItIsNow) {
  // Solid static shapes share one solver body, placed by their own geometry: every change of
  // one must reach the solver, or the avatar meets a wall that is no longer there.
  struct Case {
    const char* name;
    std::function<void(GameObject& wall, GameObject& post)> change;
    float stopX;  // where the avatar (radius 0.4, running +x from 0) ends
  };
  constexpr float kFreeRun = 100 * kFrame * 5.0f;  // nothing in the way
  const Case cases[] = {
      {"unchanged", [](GameObject&, GameObject&) {}, 2.0f - 0.5f - 0.4f},
      {"moved on",
       [](GameObject& w, GameObject&) {
         w.transform().SetPosition({5, 0, 0});
       },
       5.0f - 0.5f - 0.4f},
      {"moved away while a parent turns another one into the way",
       [](GameObject& w, GameObject& post) {
         w.transform().SetPosition({0, 0, 20});
         post.transform().SetEulerAngles({0, 90, 0});  // the arm's (0, 0, 3) -> (3, 0, 0)
       },
       3.0f - 0.5f - 0.4f},
      {"switched off", [](GameObject& w, GameObject&) { w.SetActive(false); }, kFreeRun},
      {"made a trigger",
       [](GameObject& w, GameObject&) {
         w.GetComponent<BoxCollider>()->isTrigger = true;
         w.GetComponent<BoxCollider>()->Refresh();
       },
       kFreeRun},
      {"destroyed", [](GameObject& w, GameObject&) { Destroy(&w); }, kFreeRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World local;
    FrameLoop localLoop{local};
    // A wall at x = 2, and a post at the origin with an arm on a child at (0, 0, 3), 4 long
    // across the avatar's way but beside it.
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({2.0f, 0.0f, 0.0f});
    wall->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 4.0f};
    GameObject* post = GameObject::Create("post");
    GameObject* arm = GameObject::Create("arm", &post->transform());
    arm->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    arm->AddComponent<BoxCollider>()->size = {4.0f, 1.0f, 1.0f};
    GameObject* avatar = Avatar({0.0f, 0.0f, 0.0f});
    localLoop.RunFrames(2, kFrame);
    c.change(*wall, *post);
    avatar->GetComponent<Drive>()->velocity = {5.0f, 0.0f, 0.0f};
    localLoop.RunFrames(100, kFrame);
    EXPECT_NEAR(avatar->transform().Position().x, c.stopX, 0.03f);
  }
}
