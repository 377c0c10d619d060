#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Plain values driven by a manager stepped by hand; frame lengths are powers of two so that
// loop boundaries fall exactly on frames.
class TweenTest : public ::testing::Test {
 protected:
  void Frames(int count, float dt = 0.125f) {
    for (int i = 0; i < count; ++i) manager.Advance(dt, dt);
  }
  Tween FloatTo(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }

  TweenManager manager;
  float value = 0.0f;
  std::vector<std::string> calls;
};

TEST_F(TweenTest, LinearTweenReachesTheExactEndAndEndsItsLife) {
  value = 2.0f;
  Tween t = FloatTo(4.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnComplete([this] { calls.push_back("complete"); })
                .OnKill([this] { calls.push_back("kill"); });
  Frames(2);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
  Frames(6);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
  Frames(4);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

// Frame times summed in floats fall just short of a whole second (60 frames of 1/60 s make
// 0.9999997 s); a tween, like a routine's wait, still ends on the frame that reaches it, and
// a looping one starts its next loop there.
TEST_F(TweenTest, EndsOnTheFrameThatReachesItsDurationAtSixtyFramesASecond) {
  struct Case {
    float duration;
    int frames;
  };
  for (const Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{2.5f, 150}, Case{10.0f, 600}}) {
    SCOPED_TRACE(c.duration);
    bool done = false;
    FloatTo(1.0f, c.duration).OnComplete([&] { done = true; });
    Frames(c.frames - 1, 1.0f / 60.0f);
    EXPECT_FALSE(done);
    Frames(1, 1.0f / 60.0f);
    EXPECT_TRUE(done);
  }
  int loops = 0;
  FloatTo(1.0f, 1.0f).SetLoops(-1).OnStepComplete([&] { ++loops; });
  Frames(180, 1.0f / 60.0f);
  EXPECT_EQ(loops, 3);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  FloatTo(1.0f, 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelayAndTheRestOfTheFramePlays) {
  Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);
  Frames(2);  // 0.25 s: still waiting
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(t.IsPlaying());
  value = 5.0f;  // changed during the delay: the tween starts from here
  Frames(1);     // 0.375 s: 0.075 s into the tween
  EXPECT_NEAR(value, 5.0f + 5.0f * 0.075f, 1e-4f);
  Frames(8);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeAndFrom) {
  value = 3.0f;
  FloatTo(2.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
  Frames(8);
  EXPECT_EQ(value, 5.0f);

  // From: jumps to the given value at once and plays back to the current one.
  FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(value, 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(value, 3.0f);
  Frames(4);
  EXPECT_EQ(value, 5.0f);

  FloatTo(-2.0f, 1.0f).SetEase(Ease::Linear).From(true);
  EXPECT_EQ(value, 3.0f);
  Frames(8);
  EXPECT_EQ(value, 5.0f);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  int frames;  // of 0.125 s
  float value;
  bool active;
  int steps;  // OnStepComplete calls so far
};

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndForever) {
  const LoopCase cases[] = {
      {"restart mid second loop", 2, LoopType::Restart, 12, 0.5f, true, 1},
      {"restart done", 2, LoopType::Restart, 16, 1.0f, false, 2},
      {"yoyo coming back", 2, LoopType::Yoyo, 10, 0.75f, true, 1},
      {"yoyo even count ends at start", 2, LoopType::Yoyo, 16, 0.0f, false, 2},
      {"yoyo odd count ends at end", 3, LoopType::Yoyo, 40, 1.0f, false, 3},
      {"incremental carries on", 3, LoopType::Incremental, 12, 1.5f, true, 1},
      {"incremental done", 3, LoopType::Incremental, 30, 3.0f, false, 3},
      {"restart for ever", -1, LoopType::Restart, 82, 0.25f, true, 10},
      {"yoyo for ever", -1, LoopType::Yoyo, 26, 0.75f, true, 3},
      {"incremental for ever", -1, LoopType::Incremental, 44, 5.5f, true, 5},
  };
  for (const LoopCase& c : cases) {
    value = 0.0f;
    int steps = 0;
    bool completed = false;
    Tween t = FloatTo(1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { completed = true; });
    Frames(c.frames);
    EXPECT_NEAR(value, c.value, 1e-5f) << c.name;
    EXPECT_EQ(t.IsActive(), c.active) << c.name;
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(completed, !c.active) << c.name;
    t.Kill();
  }
}

TEST_F(TweenTest, OneLongFrameCrossingSeveralLoopsCountsEveryLoop) {
  int steps = 0;
  Tween t =
      FloatTo(1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
  manager.Advance(1.125f, 1.125f);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(t.CompletedLoops(), 4);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, KillCompleteAndKillWithComplete) {
  Tween a =
      FloatTo(1.0f, 1.0f).OnComplete([this] { calls.push_back("a complete"); }).OnKill([this] {
        calls.push_back("a kill");
      });
  Frames(2);
  const float midway = value;
  a.Kill();
  Frames(4);
  EXPECT_EQ(value, midway);
  EXPECT_EQ(calls, (std::vector<std::string>{"a kill"}));
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // dead handle: nothing
  a.Complete();
  EXPECT_EQ(value, midway);

  calls.clear();
  Tween b =
      FloatTo(7.0f, 1.0f).SetDelay(5.0f).OnComplete([this] { calls.push_back("b complete"); });
  b.Kill(true);  // even before its delay is over
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b complete"}));
  EXPECT_FALSE(b.IsActive());

  calls.clear();
  Tween c = FloatTo(9.0f, 1.0f).SetLoops(-1).OnComplete([this] { calls.push_back("c complete"); });
  Frames(1);
  c.Complete();  // no end to jump to
  EXPECT_TRUE(c.IsActive());
  c.Kill(true);
  EXPECT_FALSE(c.IsActive());
  EXPECT_TRUE(calls.empty());
  EXPECT_LT(value, 9.0f);
}

TEST_F(TweenTest, DelayedCallWaitsOutItsTime) {
  int fired = 0;
  Tween d = Tween::DelayedCall(0.5f, [&] { ++fired; });
  Frames(3);
  EXPECT_EQ(fired, 0);
  Frames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(d.IsActive());
  Frames(8);
  EXPECT_EQ(fired, 1);

  Tween cancelled = Tween::DelayedCall(0.5f, [&] { ++fired; });
  cancelled.Kill();
  Frames(8);
  EXPECT_EQ(fired, 1);
  Tween now = Tween::DelayedCall(0.5f, [&] { ++fired; });
  now.Kill(true);
  EXPECT_EQ(fired, 2);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Frames(8);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(4);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, GameTimeAndRealTime) {
  float game = 0.0f;
  float real = 0.0f;
  Tween::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  int gameCalls = 0;
  int realCalls = 0;
  Tween::DelayedCall(
      0.5f, [&] { ++gameCalls; }, false);
  Tween::DelayedCall(0.5f, [&] { ++realCalls; });  // real time unless told otherwise

  // Time scale 0: game time stands still, real time runs.
  for (int i = 0; i < 4; ++i) manager.Advance(0.0f, 0.125f);
  EXPECT_EQ(game, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(realCalls, 1);

  // Time scale 2: game time runs twice as fast.
  manager.Advance(0.25f, 0.125f);
  EXPECT_FLOAT_EQ(game, 0.25f);
  EXPECT_FLOAT_EQ(real, 0.625f);
  manager.Advance(0.25f, 0.125f);
  EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, HandlesAreWeak) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill(true);
  none.Pause();
  none.SetEase(Ease::Linear).SetLoops(3).OnComplete([] { FAIL(); });

  Tween old = FloatTo(1.0f, 1.0f);
  old.Kill();
  Frames(1);  // the slot is free again
  Tween fresh = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old == fresh);
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  Frames(8);
  EXPECT_EQ(value, 1.0f);

  // A handle that outlives its manager.
  Tween orphan;
  {
    TweenManager other;
    orphan = FloatTo(1.0f, 1.0f);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill(true);
  EXPECT_EQ(TweenManager::Current(), &manager);
}

TEST_F(TweenTest, SettingsAfterTheFirstStepAreRefusedWithAWarning) {
  LogCapture log;
  Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(1);
  t.SetLoops(5).SetDelay(3.0f);
  EXPECT_TRUE(log.ContainsFragment("SetLoops ignored"));
  EXPECT_TRUE(log.ContainsFragment("SetDelay ignored"));
  Frames(7);
  EXPECT_FALSE(t.IsActive());
}

// ---- Callbacks that change tweens while the manager steps ----

TEST_F(TweenTest, CallbackKillingItsOwnTweenStopsItThere) {
  int updates = 0;
  bool completed = false;
  Tween t;
  t = FloatTo(1.0f, 1.0f)
          .OnUpdate([&] {
            if (++updates == 3) t.Kill();
          })
          .OnComplete([&] { completed = true; });
  Frames(10);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbackCompletingItsOwnTweenFinishesItOnce) {
  int completions = 0;
  int kills = 0;
  Tween t;
  t = FloatTo(8.0f, 1.0f)
          .SetLoops(3)
          .OnUpdate([&] { t.Complete(); })
          .OnComplete([&] { ++completions; })
          .OnKill([&] { ++kills; });
  Frames(1);
  EXPECT_EQ(value, 8.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());

  // Kill(true) from OnStart: the same, once the step is over.
  completions = 0;
  value = 0.0f;
  Tween u;
  u = FloatTo(2.0f, 1.0f).OnStart([&] { u.Kill(true); }).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndCreateOtherTweens) {
  float other = 0.0f;
  float later = 0.0f;
  Tween victim;
  Tween created;
  FloatTo(1.0f, 0.125f).OnComplete([&] {
    victim.Kill();
    created = Tween::To([&] { return later; }, [&](float v) { later = v; }, 1.0f, 0.25f)
                  .SetEase(Ease::Linear);
  });
  victim = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  Frames(1);  // the first tween ends in this frame, before the victim's turn
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(other, 0.0f) << "killed before its turn in the same frame";
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(created.IsActive());
  EXPECT_EQ(later, 0.0f) << "created during the step: first runs next frame";
  Frames(1);
  EXPECT_FLOAT_EQ(later, 0.5f);
  Frames(1);
  EXPECT_EQ(later, 1.0f);
}

TEST_F(TweenTest, CompletionThatStartsTheSameTweenAgainKeepsPulsing) {
  int pulses = 0;
  std::function<void()> pulse = [&] {
    ++pulses;
    value = 0.0f;
    FloatTo(1.0f, 0.25f).OnComplete(pulse);
  };
  pulse();
  // A pulse takes two frames; the next one, started by the completion, plays from the
  // frame after.
  Frames(9);
  EXPECT_EQ(pulses, 5);
  EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenTest, KillAllEndsEverythingAndRunsKillCallbacks) {
  int kills = 0;
  for (int i = 0; i < 5; ++i) FloatTo(1.0f, 1.0f).OnKill([&] { ++kills; });
  Tween::DelayedCall(1.0f, [] {});
  EXPECT_EQ(manager.ActiveCount(), 6);
  EXPECT_EQ(Tween::KillAll(), 6);
  EXPECT_EQ(kills, 5);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

// ---- Value shapes ----

TEST_F(TweenTest, VectorsAndColours) {
  glm::vec3 position(1.0f, 2.0f, 3.0f);
  Tween::To([&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(3, 2, 1), 1.0f)
      .SetEase(Ease::Linear);
  glm::vec4 colour(1.0f, 0.0f, 0.0f, 1.0f);
  Tween::ToAlpha([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, 0.0f, 1.0f)
      .SetEase(Ease::Linear);
  Frames(4);
  EXPECT_FLOAT_EQ(position.x, 2.0f);
  EXPECT_FLOAT_EQ(position.z, 2.0f);
  EXPECT_FLOAT_EQ(colour.w, 0.5f);
  colour.y = 1.0f;  // another writer changes green meanwhile: the fade leaves it alone
  Frames(4);
  EXPECT_EQ(position, glm::vec3(3, 2, 1));
  EXPECT_EQ(colour, glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, FloatHandsOutValuesWithoutAGetter) {
  std::vector<float> seen;
  Tween::Float(10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

TEST_F(TweenTest, PunchSwingsBackAndForthAndSettlesWhereItStarted) {
  glm::vec3 scale(1.0f);
  // 1.5 s at vibrato 2: three keyframes — the kick, a back-swing two thirds as far, and home;
  // they take 1 : 2 : 3 of the time (0.25 s, 0.5 s, 0.75 s).
  Tween p = Tween::Punch([&] { return scale; }, [&](glm::vec3 v) { scale = v; },
                         glm::vec3(1.0f / 3.0f), 1.5f, 2, 1.0f)
                .SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(scale.x, 1.0f + 1.0f / 3.0f, 1e-5f);
  Frames(4);
  EXPECT_NEAR(scale.y, 1.0f - 2.0f / 9.0f, 1e-5f);
  Frames(3);
  EXPECT_NEAR(scale.z, 1.0f - 2.0f / 9.0f * 0.5f, 1e-5f);
  Frames(3);
  EXPECT_EQ(scale, glm::vec3(1.0f));
  EXPECT_FALSE(p.IsActive());

  // Elasticity 0: no back-swing past the start.
  scale = glm::vec3(1.0f);
  float lowest = 1.0f;
  Tween::Punch([&] { return scale; }, [&](glm::vec3 v) { scale = v; }, glm::vec3(0.5f), 1.0f, 10,
               0.0f)
      .OnUpdate([&] { lowest = std::min(lowest, scale.x); });
  Frames(64, 1.0f / 64.0f);
  EXPECT_GE(lowest, 1.0f - 1e-6f);
  EXPECT_EQ(scale, glm::vec3(1.0f));
}

TEST_F(TweenTest, PathRunsThroughTheWaypointsAtConstantSpeed) {
  glm::vec3 p(0.0f);
  // Legs of length 1, 1 and 2 (4 in all), starting from the current position.
  Tween::Path([&] { return p; }, [&](glm::vec3 v) { p = v; },
              {glm::vec3(1, 0, 0), glm::vec3(1, 1, 0), glm::vec3(1, 1, 2)}, 1.0f)
      .SetEase(Ease::Linear);
  Frames(2);  // a quarter of the time: the end of the first leg
  EXPECT_NEAR(glm::distance(p, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  Frames(1);  // 1.5 along: halfway up the second leg
  EXPECT_NEAR(glm::distance(p, glm::vec3(1, 0.5f, 0)), 0.0f, 1e-5f);
  Frames(3);  // 3 along: halfway through the last leg
  EXPECT_NEAR(glm::distance(p, glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
  Frames(2);
  EXPECT_EQ(p, glm::vec3(1, 1, 2));

  // Relative waypoints are offsets from the start.
  Tween::Path([&] { return p; }, [&](glm::vec3 v) { p = v; }, {glm::vec3(0, 0, -2)}, 1.0f)
      .SetRelative();
  Frames(8);
  EXPECT_EQ(p, glm::vec3(1, 1, 0));
}

}  // namespace
}  // namespace engine
