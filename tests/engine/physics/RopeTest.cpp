#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeSystem.h"
#include "engine/scene/Registry.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Moves its object every physics step by a path over game time, as the avatar's body does.
class PathMover : public Component {
 public:
  std::function<glm::vec3(double)> path;
  void FixedUpdate() override {
    if (path) transform().SetPosition(path(World::Current().TimeData().fixedTime));
  }
};

// What a player could see of a rope, taken over one or more steps.
struct Shape {
  bool finite = true;
  float worstStretch = 0.0f;  // largest (length - rest) / rest of one segment
  float worstError = 0.0f;    // largest |length - rest| / rest of one segment
  float lengthError = 0.0f;   // (length along the particles - rest length) / rest length
  float lowest = 1e9f;
  float jitter = 0.0f;  // largest move of an inner particle in one step
};

Shape Measure(const Rope& rope) {
  Shape s;
  auto p = rope.Positions();
  float along = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    s.finite = s.finite && std::isfinite(p[i].x) && std::isfinite(p[i].y) && std::isfinite(p[i].z);
    s.lowest = std::min(s.lowest, p[i].y);
    if (i + 1 < p.size()) {
      const float rest = rope.SegmentRestLength(static_cast<int>(i));
      const float length = glm::distance(p[i], p[i + 1]);
      along += length;
      s.worstStretch = std::max(s.worstStretch, (length - rest) / rest);
      s.worstError = std::max(s.worstError, std::abs(length - rest) / rest);
    }
  }
  s.lengthError = (along - rope.CurrentLength()) / rope.CurrentLength();
  return s;
}

// A 3 m rope of 40 particles from a post 1.5 m high to a target object.
class RopeTest : public ::testing::Test {
 public:
  void SetUp() override {
    post = GameObject::Create("post");
    post->transform().SetPosition({0, 1.5f, 0});
    target = GameObject::Create("target");
    target->transform().SetPosition({2, 1.5f, 0});
    mover = target->AddComponent<PathMover>();
    rope = GameObject::Create("rope")->AddComponent<Rope>();
    rope->SetPins(&post->transform(), {0, 0, 0}, &target->transform());
  }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) loop.RunFrame(kStep);
  }
  // Runs `steps` steps and returns the worst of what they showed.
  Shape RunWatching(int steps) {
    Shape worst;
    for (int i = 0; i < steps; ++i) {
      const std::vector<glm::vec3> before(rope->Positions().begin(), rope->Positions().end());
      loop.RunFrame(kStep);
      Shape s = Measure(*rope);
      worst.finite = worst.finite && s.finite;
      worst.worstStretch = std::max(worst.worstStretch, s.worstStretch);
      worst.worstError = std::max(worst.worstError, s.worstError);
      worst.lengthError = std::max(worst.lengthError, s.lengthError);
      worst.lowest = std::min(worst.lowest, s.lowest);
      if (before.size() == rope->Positions().size())
        for (std::size_t k = 1; k + 1 < before.size(); ++k)
          worst.jitter = std::max(worst.jitter, glm::distance(before[k], rope->Positions()[k]));
    }
    return worst;
  }
  // At rest: over a further second nothing moves more than a tenth of a millimetre per step,
  // and every segment has its rest length.
  void ExpectAtRest(float tolerance = 2e-3f) {
    const Shape s = RunWatching(50);
    EXPECT_TRUE(s.finite);
    EXPECT_LT(s.jitter, 1e-4f);
    EXPECT_LT(s.worstError, tolerance);
  }
  glm::vec3 First() const { return rope->Positions().front(); }
  glm::vec3 Last() const { return rope->Positions().back(); }

  World world;
  FrameLoop loop{world};
  GameObject* post = nullptr;
  GameObject* target = nullptr;
  PathMover* mover = nullptr;
  Rope* rope = nullptr;
};

// Sag of a catenary of length `length` hanging between two points `span` apart at one height.
float CatenarySag(float span, float length) {
  double lo = 1e-3, hi = 1e3;  // the catenary's parameter a
  for (int i = 0; i < 200; ++i) {
    const double a = std::sqrt(lo * hi);
    (2 * a * std::sinh(span / (2 * a)) > length ? lo : hi) = a;
  }
  return static_cast<float>(lo * (std::cosh(span / (2 * lo)) - 1));
}

TEST_F(RopeTest, IsLaidOutAtOnceWhenFirstPinned) {
  ASSERT_EQ(rope->ActiveCount(), 40);
  EXPECT_EQ(First(), glm::vec3(0, 1.5f, 0));
  EXPECT_EQ(Last(), glm::vec3(2, 1.5f, 0));
  EXPECT_NEAR(rope->CurrentLength(), 3.0f, 1e-5f);
  // Laid out along a parabola: a chord is never longer than its arc, so no segment is stretched.
  EXPECT_LT(Measure(*rope).worstStretch, 1e-3f);
}

TEST_F(RopeTest, HangsAtRestWithTheSagOfARealRope) {
  Run(500);  // 10 s
  ExpectAtRest(1e-3f);
  // A chain of straight links hangs a little less deep than the smooth curve.
  const float sag = 1.5f - Measure(*rope).lowest;
  EXPECT_NEAR(sag, CatenarySag(2.0f, 3.0f), 0.03f);
  // Symmetric pins, symmetric rope: the low point is in the middle.
  const auto p = rope->Positions();
  EXPECT_NEAR(p[p.size() / 2].x, 1.0f, 0.1f);
}

TEST_F(RopeTest, PinsHoldExactlyWhileBothEndsMove) {
  post->AddComponent<PathMover>()->path = [](double t) {
    return glm::vec3(0, 1.0f + 0.5f * static_cast<float>(std::sin(t * 3)), 0);  // a yarn guide
  };
  mover->path = [](double t) {
    return glm::vec3(2 + static_cast<float>(std::cos(t * 2)), 1.0f,
                     static_cast<float>(std::sin(t * 2)));
  };
  for (int i = 0; i < 300; ++i) {
    loop.RunFrame(kStep);
    ASSERT_EQ(First(), post->transform().Position()) << "step " << i;
    ASSERT_EQ(Last(), target->transform().Position()) << "step " << i;
  }
}

TEST_F(RopeTest, AnchorPinUsesItsLocalOffset) {
  post->transform().SetLocalScale({2, 2, 2});
  rope->SetPins(&post->transform(), {0, 0.25f, 0}, &target->transform());
  Run(1);
  EXPECT_EQ(First(), glm::vec3(0, 2.0f, 0));
  EXPECT_EQ(rope->AnchorPoint(), post->transform().TransformPoint({0, 0.25f, 0}));
}

TEST_F(RopeTest, DrapesOnTheFloorWithoutSinkingIntoIt) {
  post->transform().SetPosition({0, 0.3f, 0});
  target->transform().SetPosition({1, 0.3f, 0});
  rope->ResetShape();
  const Shape during = RunWatching(500);
  const float floorY = rope->thickness * 0.5f;
  EXPECT_GE(during.lowest, floorY - 1e-5f);
  ExpectAtRest();
  int lying = 0;
  for (const glm::vec3& p : rope->Positions()) lying += std::abs(p.y - floorY) < 1e-5f;
  EXPECT_GT(lying, 15);  // 3 m of yarn between posts 1 m apart, 0.3 m high: most of it lies
}

// A settled rope must not creep: a step-to-step bound lets a slow drift through, so over five
// seconds no inner particle may wander a millimetre from where it lay.
struct RestingPose {
  std::string name;
  glm::vec3 post, target;
};
void PrintTo(const RestingPose& c, std::ostream* os) {
  *os << c.name;
}

class RopeRestingTest : public RopeTest, public ::testing::WithParamInterface<RestingPose> {};

TEST_P(RopeRestingTest, StaysWithinAMillimetreOverFiveSeconds) {
  post->transform().SetPosition(GetParam().post);
  target->transform().SetPosition(GetParam().target);
  rope->ResetShape();
  Run(500);  // 10 s to settle
  const std::vector<glm::vec3> settled(rope->Positions().begin(), rope->Positions().end());
  Run(250);
  ASSERT_EQ(rope->Positions().size(), settled.size());
  float drift = 0.0f;
  for (std::size_t i = 1; i + 1 < settled.size(); ++i)
    drift = std::max(drift, glm::distance(settled[i], rope->Positions()[i]));
  EXPECT_LT(drift, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Resting, RopeRestingTest,
    ::testing::Values(RestingPose{"Draped", {0, 0.3f, 0}, {1, 0.3f, 0}},
                      RestingPose{"DrapedLow", {0, 0.05f, 0}, {0.5f, 0.05f, 0.5f}},
                      RestingPose{"Hanging", {0, 1.5f, 0}, {2, 1.5f, 0}},
                      RestingPose{"HangingTight", {0, 1.5f, 0}, {2.8f, 1.5f, 0}},
                      RestingPose{"CoiledBelowItsPin", {0, 1.0f, 0}, {0, 0.0f, 0}}),
    [](const ::testing::TestParamInfo<RestingPose>& info) { return info.param.name; });

TEST_F(RopeTest, FloorFrictionStopsASlidingRope) {
  post->transform().SetPosition({0, 0.05f, 0});
  target->transform().SetPosition({2.9f, 0.05f, 0});
  rope->ResetShape();
  Run(100);
  // Pull the far end along the floor, then let go of it where it is.
  mover->path = [](double t) { return glm::vec3(2.9f, 0.05f, static_cast<float>(t - 2.0)); };
  Run(50);
  mover->path = nullptr;
  const glm::vec3 stopped = rope->Positions()[rope->ActiveCount() / 2];
  Run(100);
  ExpectAtRest();
  EXPECT_LT(glm::distance(rope->Positions()[rope->ActiveCount() / 2], stopped), 0.5f);
}

// The situations a carried yarn meets in play; each must stay sound and come to rest after.
struct StressCase {
  std::string name;
  float timeScale;
  std::function<void(RopeTest&)> disturb;  // run before the watched steps
  std::function<glm::vec3(double)> path;   // the target's path during them (none: still)
};
void PrintTo(const StressCase& c, std::ostream* os) {
  *os << c.name;
}

class RopeStressTest : public RopeTest, public ::testing::WithParamInterface<StressCase> {};

glm::vec3 RunningLaps(double t) {
  // 8 m/s (the avatar's full speed) on a circle of 3 m radius that starts where the target rests.
  const double w = 8.0 / 3.0;
  return {-1 + 3 * static_cast<float>(std::cos(w * t)), 1.5f,
          3 * static_cast<float>(std::sin(w * t))};
}

glm::vec3 RunningAwayAndBack(double t) {
  // Out at 8 m/s for 1.5 s, back at 8 m/s, stop.
  const double x = t < 1.5 ? 8 * t : t < 3.0 ? 12 - 8 * (t - 1.5) : 0.0;
  return {2 + static_cast<float>(x), 1.5f, 0};
}

TEST_P(RopeStressTest, StaysSoundAndComesToRest) {
  const StressCase& c = GetParam();
  world.TimeData().timeScale = c.timeScale;
  Run(50);
  if (c.disturb) c.disturb(*this);
  if (c.path) {
    const double start = world.TimeData().fixedTime;
    mover->path = [path = c.path, start](double t) { return path(t - start); };
  }
  const Shape during = RunWatching(200);
  EXPECT_TRUE(during.finite);
  // A start at full speed tugs the segments at the hand for a step or two; the yarn as a
  // whole never gets visibly longer.
  EXPECT_LT(during.lengthError, 0.03f);
  EXPECT_LT(during.worstStretch, 1.0f);
  EXPECT_GE(during.lowest, rope->thickness * 0.5f - 1e-4f);
  EXPECT_EQ(Last(), target->transform().Position());

  mover->path = nullptr;
  world.TimeData().timeScale = 1;
  Run(750);  // 15 s to calm down
  ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(
    Carrying, RopeStressTest,
    ::testing::Values(StressCase{"TeleportFar", 1,
                                 [](RopeTest& t) {
                                   t.target->transform().SetPosition({-6, 0.5f, 9});
                                 },
                                 nullptr},
                      StressCase{"JumpShortOfATeleport", 1,
                                 [](RopeTest& t) {
                                   t.target->transform().SetPosition({2.2f, 1.5f, 0.15f});
                                 },
                                 nullptr},
                      StressCase{"RunningLaps", 1, nullptr, RunningLaps},
                      StressCase{"RunningAwayAndBack", 1, nullptr, RunningAwayAndBack},
                      StressCase{"RunningLapsAtTimeScale16", 16, nullptr, RunningLaps},
                      StressCase{"RunningAwayAndBackAtTimeScale16", 16, nullptr,
                                 RunningAwayAndBack}),
    [](const ::testing::TestParamInfo<StressCase>& info) { return info.param.name; });

TEST_F(RopeTest, PaysOutWhenPulledFurtherThanItIsLongAndWindsBackAfterwards) {
  mover->path = [](double t) { return glm::vec3(2 + 4 * static_cast<float>(t), 1.5f, 0); };
  const Shape pulled = RunWatching(100);  // to 10 m away
  EXPECT_GT(rope->CurrentLength(), 8.0f);
  EXPECT_GE(rope->CurrentLength(), glm::distance(First(), Last()));
  EXPECT_LT(pulled.lengthError, 0.03f);

  mover->path = nullptr;
  target->transform().SetPosition({2, 1.5f, 0});
  Run(1);  // a teleport back: laid out afresh, still long
  EXPECT_GT(rope->CurrentLength(), 8.0f);
  Run(500);
  EXPECT_NEAR(rope->CurrentLength(), 3.0f, 1e-5f);
  EXPECT_EQ(rope->ActiveCount(), 40);
  ExpectAtRest();
}

TEST_F(RopeTest, GrowsParticlesUpToItsBudgetThenLengthensThem) {
  rope->maxParticles = 60;
  target->transform().SetPosition({5, 1.5f, 0});  // needs 5.2 m: 68 particles of 7.7 cm
  rope->ResetShape();
  EXPECT_EQ(rope->ActiveCount(), 60);
  EXPECT_NEAR(rope->SegmentRestLength(0), rope->CurrentLength() / 59, 1e-5f);
  target->transform().SetPosition({2.5f, 1.5f, 0});
  rope->ResetShape();  // 3 m again: back to one particle per 7.7 cm
  EXPECT_EQ(rope->ActiveCount(), 40);
  Run(300);
  ExpectAtRest();
}

// Paid out by a slow pull, a rope keeps the little slack it paid out with: nothing lengthens it
// once the pull stops.
TEST_F(RopeTest, APaidOutRopeKeepsItsLengthWhenThePullStops) {
  mover->path = [](double t) {
    return glm::vec3(2 + 0.5f * static_cast<float>(std::min(t, 4.0)), 1.5f, 0);
  };
  Run(200);  // 4 m apart after 4 s at 0.5 m/s
  const float paidOut = rope->CurrentLength();
  ASSERT_GT(paidOut, 4.0f);
  Run(100);
  EXPECT_LE(rope->CurrentLength(), paidOut + 1e-4f);
  EXPECT_LT(rope->CurrentLength(), 4.0f / (1.0f - 2 * rope->minSlack));
}

TEST_F(RopeTest, PayingOutWithABudgetAddsParticlesAndKeepsTheirSpacing) {
  rope->maxParticles = 80;
  const float base = 3.0f / 39;
  // Walk away to 5 m and back at 2 m/s, watching every step.
  mover->path = [](double t) {
    const float x = static_cast<float>(t < 1.5 ? 2 * t : t < 3.0 ? 3 - 2 * (t - 1.5) : 0.0);
    return glm::vec3(2 + x, 1.5f, 0);
  };
  int most = 0;
  for (int i = 0; i < 400; ++i) {
    loop.RunFrame(kStep);
    most = std::max(most, rope->ActiveCount());
    const float spacing = rope->SegmentRestLength(0);
    ASSERT_GE(spacing, 0.8f * base - 1e-5f) << "step " << i;
    ASSERT_LE(spacing, 1.25f * base + 1e-5f) << "step " << i;
    ASSERT_EQ(Last(), target->transform().Position()) << "step " << i;
    const Shape s = Measure(*rope);
    ASSERT_TRUE(s.finite) << "step " << i;
    ASSERT_LT(s.lengthError, 0.03f) << "step " << i;
  }
  EXPECT_GT(most, 60);  // about 5.2 m of yarn at 7.7 cm
  mover->path = nullptr;
  Run(500);
  EXPECT_NEAR(rope->CurrentLength(), 3.0f, 1e-5f);
  EXPECT_NEAR(rope->ActiveCount(), 40, 1);  // the count has some give, so it does not flicker
  ExpectAtRest();
}

TEST_F(RopeTest, RepinningToANearbyTargetKeepsTheShape) {
  Run(300);
  const std::vector<glm::vec3> before(rope->Positions().begin(), rope->Positions().end());
  GameObject* yarnPoint = GameObject::Create("yarnPoint");
  yarnPoint->transform().SetPosition({2.1f, 1.4f, 0});
  rope->SetPins(&post->transform(), {0, 0, 0}, &yarnPoint->transform());
  Run(1);
  EXPECT_EQ(Last(), glm::vec3(2.1f, 1.4f, 0));
  EXPECT_LT(glm::distance(rope->Positions()[20], before[20]), 0.1f);
  EXPECT_TRUE(RunWatching(500).finite);
  ExpectAtRest();
}

TEST_F(RopeTest, RepinningFarAwayLaysTheRopeOutAfresh) {
  Run(100);
  GameObject* roller = GameObject::Create("roller");
  roller->transform().SetPosition({-5, 0, 5});
  rope->SetPins(&roller->transform(), {0, 1, 0}, &roller->transform());
  Run(1);
  EXPECT_EQ(First(), glm::vec3(-5, 1, 5));
  EXPECT_EQ(Last(), glm::vec3(-5, 0, 5));
  for (const glm::vec3& p : rope->Positions()) EXPECT_LT(glm::distance(p, {-5, 0.5f, 5}), 3.0f);
  EXPECT_TRUE(RunWatching(500).finite);
  ExpectAtRest();
}

// An idle roller's rope is pinned to the roller at both ends: 3 m of yarn between two points
// at most a metre apart, one straight above the other, lying coiled on the floor.
TEST_F(RopeTest, AnIdleRopeAtItsRollerLiesStill) {
  for (float height : {0.0f, 0.5f, 1.0f}) {
    GameObject* roller = GameObject::Create("roller");
    roller->transform().SetPosition({4, 0, 4});
    rope->SetPins(&roller->transform(), {0, height, 0}, &roller->transform());
    Run(500);
    ExpectAtRest();
    const auto p = rope->Positions();  // the pin at the roller's foot is on the floor itself
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
      EXPECT_GE(p[i].y, rope->thickness * 0.5f - 1e-5f) << height;
  }
}

// A rope at rest sleeps (its steps move nothing); a moved pin or a changed setting wakes it,
// and it never falls asleep while it still swings.
TEST_F(RopeTest, SleepsAtRestAndWakesWhenAPinMovesOrASettingChanges) {
  Run(500);
  ASSERT_TRUE(rope->Asleep());
  EXPECT_EQ(rope->LastSubsteps(), 0);
  const std::vector<glm::vec3> still(rope->Positions().begin(), rope->Positions().end());
  Run(50);
  EXPECT_TRUE(std::equal(still.begin(), still.end(), rope->Positions().begin()));

  struct Wake {
    const char* name;
    std::function<void(RopeTest&)> nudge;
  };
  const Wake wakes[] = {
      {"the target moves",
       [](RopeTest& t) {
         t.target->transform().Translate({0, 0, 0.25f});
       }},
      {"the anchor moves",
       [](RopeTest& t) {
         t.post->transform().Translate({0.2f, 0, 0});
       }},
      {"a setting changes", [](RopeTest& t) { t.rope->gravity = 5.0f; }},
  };
  for (const Wake& w : wakes) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(rope->Asleep());
    w.nudge(*this);
    Run(1);
    EXPECT_FALSE(rope->Asleep());
    EXPECT_EQ(Last(), target->transform().Position());
    EXPECT_EQ(First(), post->transform().Position());
    // It swings and settles again; whenever it sleeps, the steps before were all still.
    std::vector<float> moves;
    for (int i = 0; i < 1500 && !rope->Asleep(); ++i) moves.push_back(RunWatching(1).jitter);
    ASSERT_TRUE(rope->Asleep());
    ASSERT_GE(moves.size(), static_cast<std::size_t>(rope->sleepSteps));
    EXPECT_GT(*std::max_element(moves.begin(), moves.end()), rope->sleepSpeed * kStep);
    for (std::size_t i = moves.size() - rope->sleepSteps; i < moves.size(); ++i)
      EXPECT_LE(moves[i], 2 * rope->sleepSpeed * kStep) << i;
  }
}

TEST_F(RopeTest, ADestroyedTargetHoldsItsLastPlace) {
  mover->path = [](double t) { return glm::vec3(2, 1.5f, static_cast<float>(t)); };
  Run(25);
  mover->path = nullptr;
  const glm::vec3 last = target->transform().Position();
  Destroy(target);
  EXPECT_TRUE(RunWatching(200).finite);
  EXPECT_EQ(Last(), last);
}

TEST_F(RopeTest, ASwitchedOffRopeStandsStillAndLeavesTheRegistry) {
  Run(5);
  EXPECT_TRUE(Registry<Rope>::Current().Contains(*rope));
  rope->SetEnabled(false);
  EXPECT_FALSE(Registry<Rope>::Current().Contains(*rope));
  const std::vector<glm::vec3> frozen(rope->Positions().begin(), rope->Positions().end());
  Run(20);
  EXPECT_EQ(std::vector<glm::vec3>(rope->Positions().begin(), rope->Positions().end()), frozen);
  rope->SetEnabled(true);
  Run(1);
  EXPECT_NE(std::vector<glm::vec3>(rope->Positions().begin(), rope->Positions().end()), frozen);
}

// With the simulation off (a run that draws nothing) ropes lie as they lay; on again, a rope
// carries on from where its pins are now: pinned exactly, and laid out afresh after a long way.
TEST_F(RopeTest, WithTheSimulationOffRopesLieAsTheyLayAndOnAgainFollowTheirPins) {
  Run(50);
  auto& ropes = world.GetSystem<RopeSystem>();
  ropes.SetSimulating(false);
  const std::vector<glm::vec3> lying(rope->Positions().begin(), rope->Positions().end());
  for (const glm::vec3 to : {glm::vec3(2, 1.5f, 0.1f), glm::vec3(-4, 0.5f, 6)}) {
    target->transform().SetPosition(to);
    Run(20);
    EXPECT_EQ(std::vector<glm::vec3>(rope->Positions().begin(), rope->Positions().end()), lying);
  }
  ropes.SetSimulating(true);
  const Shape after = RunWatching(1);
  EXPECT_TRUE(after.finite);
  EXPECT_EQ(Last(), target->transform().Position());
  EXPECT_EQ(First(), post->transform().Position());
  EXPECT_LT(after.worstError, 0.05f);  // laid out afresh between the far pins
}

// The rope steps after the physics world, so a rope held by a moving body ends where the
// body is after this very step, not where it was one step before.
TEST(RopeSystemTest, StepsAfterTheBodiesHaveMoved) {
  World world;
  FrameLoop loop{world};
  GameObject* avatar = GameObject::Create("avatar");
  avatar->AddComponent<CircleCollider>()->radius = 0.3f;
  Rigidbody* body = avatar->AddComponent<Rigidbody>();
  GameObject* roller = GameObject::Create("roller");
  roller->transform().SetPosition({-1, 1, 0});
  Rope* rope = GameObject::Create("rope")->AddComponent<Rope>();
  rope->SetPins(&roller->transform(), {0, 0, 0}, &avatar->transform());
  body->SetVelocity({8, 0, 0});
  for (int i = 0; i < 25; ++i) {
    loop.RunFrame(kStep);
    ASSERT_EQ(rope->Positions().back(), avatar->transform().Position()) << "step " << i;
  }
  EXPECT_GT(avatar->transform().Position().x, 3.0f);
}

}  // namespace
