/*
 * Runs tweens on real transforms through a world's frame loop and checks where the transforms
 * stand after a counted number of frames. A tween is started by a call such as DOMoveX, stepped by
 * the world's TweenManager between Update and LateUpdate, and watched through its callbacks or its
 * handle. The first half checks values: clocks, spaces, rotation modes, punches, shakes and paths.
 * The second half checks lifetimes: a tween must stop, without callbacks, once its target or its
 * world is gone, and a handle kept past that point must do nothing.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding and a tween of
// 0.25 s ends on exactly its second frame. The exact float comparisons below rely on this.
constexpr float kFrame = 0.125f;

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
// Same orientation (q and −q are the same turn).
void ExpectSameTurn(glm::quat a, glm::quat b, float degrees = 0.01f) {
  // Compares the angle between the turns in degrees, not the components, so either sign of the
  // quaternion passes.
  EXPECT_LT(AngleBetween(a, b), degrees);
}

// Sees the position in Update (before the tweens step) and in LateUpdate (after).
struct Watcher : Component {
  std::vector<float> inUpdate;
  std::vector<float> inLateUpdate;
  void Update() override { inUpdate.push_back(transform().Position().x); }
  void LateUpdate() override { inLateUpdate.push_back(transform().Position().x); }
};

class TransformTweensTest : public ::testing::Test {
 protected:
  void Frames(int count) { loop.RunFrames(count, kFrame); }
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
  }

  World world;
  // Declared after the world it refers to, so it is also destroyed before it.
  FrameLoop loop{world};
};

TEST_F(TransformTweensTest, TheWorldStepsTweensAfterTheComponentsUpdate) {
  Transform& t = Make("mover");
  Watcher* w = t.gameObject().AddComponent<Watcher>();
  Frames(1);  // the watcher starts
  // Linear over two frames gives 0.5 and then 1. Update reads the value left by the frame before,
  // LateUpdate the one just written, so the same movement shows up one entry later in inUpdate.
  DOMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(w->inUpdate, (std::vector<float>{0.0f, 0.0f, 0.5f}));
  EXPECT_EQ(w->inLateUpdate, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  // The current manager is the one the world holds as a system, which is why running the world's
  // frames is enough to step tweens.
  EXPECT_EQ(world.FindSystem<TweenManager>(), TweenManager::Current());
}

TEST_F(TransformTweensTest, GameTimeAndRealTimeUnderTheTimeScale) {
  Transform& game = Make("game");
  Transform& real = Make("real");
  DOMoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) puts the tween on real time; the last argument of DelayedCall makes the same
  // choice for the calls below.
  DOMoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  int gameCalls = 0;
  int realCalls = 0;
  Tween::DelayedCall(
      0.5f, [&] { ++gameCalls; }, false);
  Tween::DelayedCall(
      0.5f, [&] { ++realCalls; }, true);

  // With game time stopped, two frames bring the real-time tween to 0.25 and leave the other at 0.
  // At scale 2 the next two frames add 0.5 s of game time and 0.25 s of real time, so both clocks
  // meet at 0.5, just when both delayed calls are due.
  Time::SetTimeScale(0.0f);
  Frames(2);
  EXPECT_EQ(game.Position().x, 0.0f);
  EXPECT_FLOAT_EQ(real.Position().x, 0.25f);

  Time::SetTimeScale(2.0f);
  Frames(2);  // 0.5 s of game time, 0.25 s more real time
  EXPECT_FLOAT_EQ(game.Position().x, 0.5f);
  EXPECT_FLOAT_EQ(real.Position().x, 0.5f);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(realCalls, 1);
}

TEST_F(TransformTweensTest, MovesInWorldAndLocalSpaceAndAlongOneAxis) {
  Transform& parent = Make("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});  // local +x points along world −z
  Transform& child = Make("child", &parent);

  DOLocalMove(child, {2, 0, 0}, 1.0f);
  Transform& other = Make("other");
  DOMove(other, {1, 2, 3}, 1.0f);
  Frames(8);
  ExpectNear(child.Position(), {10, 0, -2});
  ExpectNear(other.Position(), {1, 2, 3});

  // A relative rise; x written by someone else meanwhile is kept.
  DOMoveY(other, 1.5f, 1.0f).SetRelative().SetEase(Ease::InOutSine);
  Frames(4);
  // Written halfway through the tween. The single-axis tween must write y alone: a whole position
  // stored at its start would put x back to 1. The rise ends at 2 + 1.5 = 3.5.
  other.SetPosition({5, other.Position().y, 3});
  Frames(4);
  ExpectNear(other.Position(), {5, 3.5f, 3});

  DOLocalMoveZ(child, -1.0f, 0.5f);
  Frames(4);
  ExpectNear(child.LocalPosition(), {2, 0, -1});
}

TEST_F(TransformTweensTest, RotationsShortWayBeyond360AndIncremental) {
  Transform& t = Make("turner");
  // 270° about y is a quarter turn the other way: the fast mode goes −90°.
  DORotate(t, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(4);
  ExpectSameTurn(t.Rotation(), QuatFromEuler({0, -45, 0}));
  Frames(4);
  ExpectSameTurn(t.Rotation(), QuatFromEuler({0, 270, 0}));

  // Two whole turns about z, through every angle.
  Transform& spinner = Make("spinner");
  // 720° in 2 s is 45° a frame: 45° after one frame, 270° after six, and back at the start after
  // sixteen. The short way would not move at all, since 720° is the same orientation as 0°.
  DOLocalRotate(spinner, {0, 0, 720}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(1);
  ExpectSameTurn(spinner.LocalRotation(), QuatFromEuler({0, 0, 45}));
  Frames(5);
  ExpectSameTurn(spinner.LocalRotation(), QuatFromEuler({0, 0, 270}));
  Frames(10);
  ExpectSameTurn(spinner.LocalRotation(), glm::quat(1, 0, 0, 0));

  // 100° more every second, for ever (a loading spinner).
  Transform& loader = Make("loader");
  loader.SetLocalEulerAngles({30, 0, 0});
  // Each loop starts from where the last one ended, so 20 frames, or 2.5 loops, give 250° about z
  // while the 30° tilt about x stays.
  DOLocalRotate(loader, {0, 0, 100}, 1.0f, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Frames(20);
  ExpectSameTurn(loader.LocalRotation(), QuatFromEuler({30, 0, 250}));

  // Fast and relative: about the object's own axis, the short way.
  Transform& tilted = Make("tilted");
  tilted.SetLocalEulerAngles({-90, 0, 0});
  DOLocalRotate(tilted, {0, 0, 90}, 0.5f).SetRelative();
  Frames(4);
  ExpectSameTurn(tilted.LocalRotation(), QuatFromEuler({-90, 0, 90}));
}

TEST_F(TransformTweensTest, ScaleAndPunchScale) {
  Transform& t = Make("pad");
  t.SetLocalScale(glm::vec3(0.1f));
  DOScale(t, 1.0f, 1.0f);
  Frames(8);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));

  float largest = 0.0f;
  // The punch is added to the scale at its start and dies away to it, so the tween before must
  // have ended at exactly 1. The peak is near 1 + 1/3; it is sampled once a frame, hence the loose
  // tolerance.
  DOPunchScale(t, glm::vec3(1.0f / 3.0f), 1.5f, 2, 1.0f).OnUpdate([&] {
    largest = std::max(largest, t.LocalScale().x);
  });
  Frames(12);
  EXPECT_NEAR(largest, 4.0f / 3.0f, 0.02f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TransformTweensTest, ShakeRotationIsBoundedSeededAndEndsWhereItStarted) {
  // Each run has its own world and seeds Random before the shake is created, so equal seeds must
  // give the same rotations frame by frame.
  const auto shake = [](std::uint64_t seed) {
    World w;
    FrameLoop wLoop{w};
    Random::InitState(seed);
    Transform& body = GameObject::Create("body")->transform();
    body.SetLocalEulerAngles({0, 30, 0});
    std::vector<glm::quat> seen;
    float widest = 0.0f;
    DOShakeRotation(body, 0.4f, glm::vec3(4.0f), 10, 90.0f, true).OnUpdate([&] {
      seen.push_back(body.LocalRotation());
      widest = std::max(widest, AngleBetween(body.LocalRotation(), QuatFromEuler({0, 30, 0})));
    });
    wLoop.RunFrames(40, 0.01f);
    ExpectSameTurn(body.LocalRotation(), QuatFromEuler({0, 30, 0}), 1e-3f);
    EXPECT_GT(widest, 0.5f);
    // Three axes at 4° each combine to about 4 × √3 = 6.93°, just under this bound.
    EXPECT_LT(widest, 7.0f);  // 4° on each of three axes at most
    return seen;
  };
  const auto a = shake(7);
  const auto b = shake(7);
  const auto c = shake(8);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
  EXPECT_NE(a[5], c[5]);
}

TEST_F(TransformTweensTest, LocalPathRunsInTheParentsSpace) {
  Transform& machine = Make("machine");
  machine.SetPosition({0, 0, 5});
  machine.SetEulerAngles({0, 180, 0});
  Transform& cloth = Make("cloth", &machine);
  cloth.SetLocalPosition({0, 1, 0});
  // The path starts at the cloth's current local position and has two legs of length 1, so half
  // the time ends on the first waypoint. The machine is turned by 180° at z = 5, which puts local
  // z = 1 at world z = 4.
  DOLocalPath(cloth, {{0, 1, 1}, {0, 0, 1}}, 0.5f).SetEase(Ease::Linear);
  Frames(2);
  ExpectNear(cloth.LocalPosition(), {0, 1, 1});
  ExpectNear(cloth.Position(), {0, 1, 4});
  Frames(2);
  EXPECT_EQ(cloth.LocalPosition(), glm::vec3(0, 0, 1));

  Transform& note = Make("note");
  DOPath(note, {{2, 0, 0}, {2, 0, 2}}, 1.0f).SetEase(Ease::Linear);
  // Six of eight frames cover 3 of the path's 4 units: 2 along x, then 1 along z.
  Frames(6);
  ExpectNear(note.Position(), {2, 0, 1});
}

// ---- Targets ----

TEST_F(TransformTweensTest, TweenOfADestroyedTargetIsDroppedAndNeverRunsAgain) {
  GameObject* box = GameObject::Create("box");
  Transform& t = box->transform();
  int writes = 0;
  int callbacks = 0;
  Tween move = DOMoveX(t, 10.0f, 1.0f).OnUpdate([&] { ++writes; });
  move.OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  Tween paused = DOScale(t, 3.0f, 1.0f).OnKill([&] { ++callbacks; });
  // A paused tween is not being stepped, yet it has to be dropped with its target as well.
  paused.Pause();
  Transform& free = Make("free");
  Sequence seq = Sequence::Create()
                     .Append(DOMoveZ(free, 1.0f, 0.25f))
                     .Append(DOLocalMoveY(t, 5.0f, 1.0f).OnUpdate([&] { ++writes; }))
                     .Append(DOMoveZ(free, 2.0f, 0.25f));
  Frames(1);
  const int before = writes;
  Destroy(box);
  Frames(1);  // box still exists during this frame; it is freed at its end
  const int atDestroy = writes;
  // The tweens still write in the frame of the Destroy call, because the box is alive until that
  // frame ends.
  EXPECT_GT(atDestroy, before);
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(paused.IsActive());
  // Completing through a stale handle would normally write the end value and run OnComplete; here
  // both calls must have no effect.
  move.Kill(true);
  move.Complete();
  // The sequence lasts 1.5 s with the dropped step's second included, and 15 frames in all make
  // 1.875 s, so it is over either way.
  Frames(12);
  EXPECT_EQ(writes, atDestroy);
  EXPECT_EQ(callbacks, 0) << "no completion or kill callback for a vanished target";
  // The sequence plays on without the dropped tween.
  EXPECT_EQ(free.Position().z, 2.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TransformTweensTest, KillOrCompleteAfterTheTargetIsGoneTouchesNothing) {
  GameObject* box = GameObject::Create("box");
  Tween t = DOScale(box->transform(), 2.0f, 1.0f);
  // The target goes between frames, so no step of the manager has had a chance to drop the tween.
  // Kill has to find out for itself that the target is gone.
  DestroyImmediate(box);
  t.Kill(true);  // would write the scale of a freed transform
  EXPECT_FALSE(t.IsActive());
  Frames(2);
}

struct Fader : Component {
  float alpha = 1.0f;
  int* writes = nullptr;
  // Both lambdas hold a bare pointer to the component. SetTarget is what ties the tween to its
  // life; without it the setter would go on writing to freed memory.
  Tween Fade() {
    return Tween::To([this] { return alpha; },
                     [this](float a) {
                       alpha = a;
                       ++*writes;
                     },
                     0.0f, 1.0f)
        .SetTarget(*this);
  }
};

TEST_F(TransformTweensTest, AGenericTweenWithAComponentTargetDiesWithIt) {
  GameObject* go = GameObject::Create("panel");
  Fader* fader = go->AddComponent<Fader>();
  int writes = 0;
  fader->writes = &writes;
  Tween fade = fader->Fade();
  Frames(2);
  Destroy(fader);  // only the component: the object stays
  Frames(1);
  // Counted after the frame in which the component is freed, since the tween may still write
  // during it.
  const int atDestroy = writes;
  Frames(3);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(writes, atDestroy);
  EXPECT_EQ(go->GetComponent<Fader>(), nullptr);
}

TEST_F(TransformTweensTest, DOKillEndsOnlyTheTargetsTweens) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  int completions = 0;
  Tween a1 = DOMoveX(a, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween a2 = DOScale(a, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween b1 = DOMoveX(b, 1.0f, 1.0f);
  Frames(1);
  // Returns how many tweens it ended, and by default ends them where they are, without OnComplete.
  EXPECT_EQ(DOKill(a), 2);
  EXPECT_FALSE(a1.IsActive());
  EXPECT_FALSE(a2.IsActive());
  EXPECT_TRUE(b1.IsActive());
  EXPECT_EQ(completions, 0);

  DOMoveX(a, 4.0f, 1.0f).OnComplete([&] { ++completions; });
  // With true the tween is completed first: x jumps to 4 and the callback runs inside this call,
  // with no frame in between.
  EXPECT_EQ(DOKill(a, true), 1);
  EXPECT_EQ(a.Position().x, 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(DOKill(a), 0);
}

TEST(TweenWorld, TearingDownTheWorldEndsItsTweensQuietly) {
  // The handle and the counter are declared outside the block so that they outlive the world, and
  // a callback run during teardown would still be counted.
  Tween kept;
  int callbacks = 0;
  {
    World world;
    FrameLoop loop{world};
    Transform& t = GameObject::Create("t")->transform();
    kept = DOMoveX(t, 1.0f, 1.0f).OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Tween::DelayedCall(0.1f, [&] { ++callbacks; });
    // Stops at 0.05 s, so both the move and the 0.1 s call are pending when the world goes.
    loop.RunFrames(1, 0.05f);
  }
  EXPECT_FALSE(kept.IsActive());
  kept.Kill(true);
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace engine
