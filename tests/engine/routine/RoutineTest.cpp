/*
 * Drives coroutines on components frame by frame and checks when they resume, when they end and
 * what stops them. Each test sets up a World before it creates objects, since Create is given no
 * world, and adds a FrameLoop where frames have to pass. The routines note the frame number or a
 * counter after each wait, and the scheduler's Count() shows whether it still holds a routine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

// Every push follows a co_await, so resumedAt stays empty until the first wait is over. A routine
// that is stopped never reaches its last line and leaves finished false.
struct Waiter : Component {
  std::vector<std::int64_t> resumedAt;
  bool finished = false;
  Routine GameWait(float seconds) {
    co_await WaitForSeconds(seconds);
    resumedAt.push_back(Time::FrameCount());
    finished = true;
  }
  Routine RealWait(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    resumedAt.push_back(Time::FrameCount());
    finished = true;
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      resumedAt.push_back(Time::FrameCount());
    }
    finished = true;
  }
};

}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  World world;
  FrameLoop loop{world};
  Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Frames(3));
  EXPECT_TRUE(w->resumedAt.empty());
  loop.RunFrames(3);
  // The third resumption also leaves the loop in Frames, so the routine ends within frame 3 and
  // the count is 0 without a fourth frame.
  EXPECT_EQ(w->resumedAt, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_TRUE(w->finished);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routine, GameTimeWaitEndsOnTheFrameTheTimeIsReached) {
  World world;
  FrameLoop loop{world};
  Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(w->GameWait(0.1f));
  // Five frames of 1/60 s make about 0.083 s, still short of 0.1 s.
  loop.RunFrames(5);
  EXPECT_FALSE(w->finished);
  loop.RunFrame(1 / 60.f);  // 6 frames of 1/60 s = 0.1 s
  EXPECT_TRUE(w->finished);
}

TEST(Routine, RealTimeWaitIgnoresTheTimeScale) {
  World world;
  FrameLoop loop{world};
  Waiter* game = GameObject::Create("g")->AddComponent<Waiter>();
  Waiter* real = GameObject::Create("r")->AddComponent<Waiter>();
  Time::SetTimeScale(0.0f);
  game->StartRoutine(game->GameWait(1.0f));
  real->StartRoutine(real->RealWait(1.0f));
  // 61 frames make about 1.017 s, a whole frame past the wait, so rounding in the sum cannot
  // decide the result.
  loop.RunFrames(61);
  EXPECT_TRUE(real->finished);
  EXPECT_FALSE(game->finished);  // paused game time never reaches it

  Time::SetTimeScale(16.0f);
  Waiter* fast = GameObject::Create("f")->AddComponent<Waiter>();
  fast->StartRoutine(fast->RealWait(1.0f));
  // 30 frames are 0.5 s of real time but 8 s of game time at 16x, which is why the paused game
  // wait ends here and the new real-time one does not.
  loop.RunFrames(30);
  EXPECT_FALSE(fast->finished);  // 16x game speed does not shorten a real-time wait
  EXPECT_TRUE(game->finished);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
  World world;
  FrameLoop loop{world};
  GameObject* go = GameObject::Create("w");
  Waiter* w = go->AddComponent<Waiter>();
  w->StartRoutine(w->Frames(100));
  loop.RunFrames(2);
  w->SetEnabled(false);
  loop.RunFrames(2);
  EXPECT_EQ(w->resumedAt.size(), 4u);
  go->SetActive(false);
  // The routine is dropped inside SetActive(false); no frame has to run first.
  EXPECT_EQ(world.Routines().Count(), 0u);
  go->SetActive(true);
  loop.RunFrames(2);
  EXPECT_EQ(w->resumedAt.size(), 4u);  // not resumed after reactivation
}

TEST(Routine, StopByHandleAndWithADestroyedObject) {
  World world;
  FrameLoop loop{world};
  GameObject* go = GameObject::Create("w");
  Waiter* w = go->AddComponent<Waiter>();
  RoutineHandle a = w->StartRoutine(w->Frames(100));
  RoutineHandle b = w->StartRoutine(w->GameWait(10.0f));
  EXPECT_TRUE(world.Routines().IsRunning(a));
  w->StopRoutine(a);
  EXPECT_FALSE(world.Routines().IsRunning(a));
  EXPECT_TRUE(world.Routines().IsRunning(b));
  loop.RunFrames(3);
  // a was stopped before its first resumption, and 3 frames (0.05 s) are far from the 10 s that b
  // waits for.
  EXPECT_TRUE(w->resumedAt.empty());
  Destroy(go);
  loop.RunFrame(1 / 60.f);
  EXPECT_FALSE(world.Routines().IsRunning(b));
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routine, ARoutineMayDeactivateItsOwnObject) {
  World world;
  FrameLoop loop{world};
  struct SelfStop : Component {
    int after = 0;
    Routine Run() {
      co_await NextFrame();
      gameObject().SetActive(false);  // stops this very routine
      ++after;                        // still finishes this step
      co_await NextFrame();
      ++after;
    }
  };
  SelfStop* s = GameObject::Create("s")->AddComponent<SelfStop>();
  s->StartRoutine(s->Run());
  loop.RunFrames(3);
  // The second co_await never returns, so the two remaining frames add nothing.
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
  World world;
  GameObject* go = GameObject::Create("w");
  Waiter* w = go->AddComponent<Waiter>();
  go->SetActive(false);
  LogCapture log;
  // The refusal shows as a handle that tests false plus a log line, so the capture has to exist
  // before the call.
  EXPECT_FALSE(w->StartRoutine(w->Frames(1)));
  EXPECT_TRUE(log.ContainsFragment("inactive"));
}
