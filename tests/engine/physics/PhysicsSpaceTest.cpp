/*
 * Drives PhysicsSpace by itself, with bodies, shapes and ids but no game objects. A test places
 * bodies, gives them shapes, sets velocities or poses, calls Step with one fixed step length, and
 * then reads poses, touching pairs or that step's trigger events. Events have to be read between
 * steps, because each Step is expected to leave just its own Enter, Stay or Exit. Overlap queries
 * are the exception and are asked without stepping. The last test replays the same layout in plain
 * Box2D shapes and compares the contacts point by point.
 */
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSpace.h"

using namespace engine;
using Kind = TriggerEvent::Kind;

namespace {

// The expected positions below are worked out from this value: 5 units/s moves a body 0.1 per
// step, and 50 steps make one second.
constexpr float kStep = 0.02f;

// Fields not set here keep ShapeDef's defaults, among them the layer bits; tests that need others
// change the returned copy before adding it.
ShapeDef Circle(float radius, bool trigger = false) {
  ShapeDef d;
  d.kind = ShapeDef::Kind::Circle;
  d.radius = radius;
  d.isTrigger = trigger;
  return d;
}

// Takes half extents, so {0.5, 5} makes a box 1 wide and 10 long.
ShapeDef Box(glm::vec2 half, bool trigger = false) {
  ShapeDef d;
  d.kind = ShapeDef::Kind::Box;
  d.halfExtents = half;
  d.isTrigger = trigger;
  return d;
}

// Keeps repeats and their order, so a comparison with a one-element list also fails if a pair is
// reported twice in one step.
std::vector<Kind> KindsFor(const PhysicsSpace& space, ShapePair pair) {
  std::vector<Kind> out;
  for (const TriggerEvent& e : space.Events()) {
    if (e.pair == pair) out.push_back(e.kind);
  }
  return out;
}

}  // namespace

TEST(PhysicsSpace, StaticSolidStopsDynamicBody) {
  PhysicsSpace space;
  // A wall 1 unit thick whose near face is at x = 2.
  const BodyId wall = space.CreateBody(BodyType::Static, {{2.5f, 0.0f}, 0.0f});
  space.AddShape(wall, Box({0.5f, 5.0f}));
  const BodyId avatar = space.CreateBody(BodyType::Dynamic, {{0.0f, 0.0f}, 0.0f});
  space.AddShape(avatar, Circle(0.4f));
  // The circle meets the face after 1.6 units, which is 16 steps. Setting the velocity again
  // before every step keeps it pressing on the wall for the rest of the run, so a slow creep into
  // the wall would show up too.
  for (int i = 0; i < 100; ++i) {
    space.SetLinearVelocity(avatar, {5.0f, 0.0f});
    space.Step(kStep);
  }
  // Without the wall it would be at x = 10; it rests against the face instead.
  EXPECT_NEAR(space.Pose(avatar).position.x, 2.0f - 0.4f, 0.02f);

  // A trigger in the way does not stop anything.
  PhysicsSpace open;
  const BodyId pad = open.CreateBody(BodyType::Static, {{2.5f, 0.0f}, 0.0f});
  open.AddShape(pad, Box({0.5f, 5.0f}, true));
  const BodyId runner = open.CreateBody(BodyType::Dynamic, {});
  open.AddShape(runner, Circle(0.4f));
  // 50 steps of 0.1 end at x = 5, beyond the pad's far face at x = 3. The tight tolerance means
  // the runner was not even slowed on its way through.
  for (int i = 0; i < 50; ++i) {
    open.SetLinearVelocity(runner, {5.0f, 0.0f});
    open.Step(kStep);
  }
  EXPECT_NEAR(open.Pose(runner).position.x, 5.0f, 1e-3f);
}

// A body at rest that touches nothing leaves the solver idle, but what the solver must see
// brings it back: a solid set down over the resting body pushes it out at the next step, a
// teleport holds, and a velocity moves it again.
TEST(PhysicsSpace, ARestingBodyIsPushedOutByASolidPlacedOverItAndMovesWhenSentOn) {
  PhysicsSpace space;
  const BodyId avatar = space.CreateBody(BodyType::Dynamic, {{0.0f, 0.0f}, 0.0f});
  space.AddShape(avatar, Circle(0.4f));
  for (int i = 0; i < 10; ++i) space.Step(kStep);
  EXPECT_EQ(space.Pose(avatar).position, glm::vec2(0.0f));

  // A machine bought onto the spot: its near face at x = 0.2.
  const BodyId machine = space.CreateBody(BodyType::Static, {{1.2f, 0.0f}, 0.0f});
  // The circle's right edge is at 0.4 and the box starts at 0.2, so the body has to give way by
  // 0.2, to x = -0.2. The check allows 0.02 of remaining overlap and comes after 30 steps, so a
  // push-out spread over several steps passes as well.
  space.AddShape(machine, Box({1.0f, 1.0f}));
  for (int i = 0; i < 30; ++i) space.Step(kStep);
  EXPECT_LT(space.Pose(avatar).position.x, 0.2f - 0.4f + 0.02f);

  // The exact comparison after ten steps also catches leftover speed from the push-out, which
  // would make the body drift from its new place.
  space.SetPose(avatar, {{-5.0f, 3.0f}, 0.0f});
  for (int i = 0; i < 10; ++i) space.Step(kStep);
  EXPECT_EQ(space.Pose(avatar).position, glm::vec2(-5.0f, 3.0f));

  // Set once, not before each step: the body covers 10 x 0.1 = 1 unit, from y = 3 to 2, only if
  // the velocity lasts without damping.
  space.SetLinearVelocity(avatar, {0.0f, -5.0f});
  for (int i = 0; i < 10; ++i) space.Step(kStep);
  EXPECT_NEAR(space.Pose(avatar).position.y, 2.0f, 1e-3f);
}

TEST(PhysicsSpace, TriggerEventsFollowTheBodyStepByStep) {
  PhysicsSpace space;
  const BodyId pad = space.CreateBody(BodyType::Static, {{1.0f, 0.0f}, 0.0f});
  const ShapeId padShape = space.AddShape(pad, Box({0.5f, 0.5f}, true));
  const BodyId avatar = space.CreateBody(BodyType::Dynamic, {{-1.0f, 0.0f}, 0.0f});
  const ShapeId avatarShape = space.AddShape(avatar, Circle(0.25f));
  const ShapePair pair = ShapePair::Of(padShape, avatarShape);

  // 2 units/s, 0.04 per step: overlap starts once x > 0.25 (after 32 steps; skin of 1 cm aside)
  // and ends once x > 1.75 (after 69 steps).
  std::vector<Kind> seen;
  // -1 stands for "not seen", so an event that never comes fails the step checks at the end.
  int enterStep = -1;
  int exitStep = -1;
  for (int i = 1; i <= 90; ++i) {
    space.SetLinearVelocity(avatar, {2.0f, 0.0f});
    space.Step(kStep);
    for (Kind k : KindsFor(space, pair)) {
      seen.push_back(k);
      if (k == Kind::Enter) enterStep = i;
      if (k == Kind::Exit) exitStep = i;
    }
  }
  // Has to stop the test here, since front() and back() on an empty vector are undefined.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), Kind::Enter);
  EXPECT_EQ(seen.back(), Kind::Exit);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Kind::Enter), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Kind::Exit), 1);
  // Each step strictly between the two gives one Stay: for steps 32 and 69 that is 36.
  EXPECT_EQ(static_cast<int>(std::count(seen.begin(), seen.end(), Kind::Stay)),
            exitStep - enterStep - 1);
  // The bare shapes meet after 1.25 / 0.04 = 31.25 steps, hence 32. With the skin the distance is
  // 1.24, exactly 31 steps, so rounding can decide the step; the tolerance of one covers that.
  EXPECT_NEAR(enterStep, 32, 1);
  EXPECT_NEAR(exitStep, 69, 1);
}

TEST(PhysicsSpace, WhichPairsCount) {
  struct Case {
    const char* name;
    BodyType typeA;
    bool triggerA;
    BodyType typeB;
    bool triggerB;
    bool counts;
  };
  // The rule behind the table: at least one shape is a trigger and at least one body is not
  // static. Two solids never count here, and neither do two static triggers.
  const Case cases[] = {
      {"static trigger vs dynamic solid", BodyType::Static, true, BodyType::Dynamic, false, true},
      {"static trigger vs kinematic solid", BodyType::Static, true, BodyType::Kinematic, false,
       true},
      {"static solid vs kinematic trigger", BodyType::Static, false, BodyType::Kinematic, true,
       true},
      {"kinematic trigger vs kinematic solid", BodyType::Kinematic, true, BodyType::Kinematic,
       false, true},
      {"static trigger vs static trigger", BodyType::Static, true, BodyType::Static, true, false},
      {"static solid vs dynamic solid", BodyType::Static, false, BodyType::Dynamic, false, false},
      {"kinematic solid vs dynamic solid", BodyType::Kinematic, false, BodyType::Dynamic, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsSpace space;
    const ShapeId a = space.AddShape(space.CreateBody(c.typeA, {}), Circle(0.5f, c.triggerA));
    const ShapeId b =
        space.AddShape(space.CreateBody(c.typeB, {{0.3f, 0.0f}, 0.0f}), Circle(0.5f, c.triggerB));
    space.Step(kStep);
    // The circles are 0.3 apart with radii of 0.5, so they overlap from the start; a counted pair
    // still begins with Enter on its first step.
    EXPECT_EQ(KindsFor(space, ShapePair::Of(a, b)),
              c.counts ? std::vector<Kind>{Kind::Enter} : std::vector<Kind>{});
  }
}

TEST(PhysicsSpace, KinematicBodyNeitherPushesNorIsPushed) {
  PhysicsSpace space;
  // Avatar and walker start just touching, 1 apart with radii of 0.5 each, and rise side by side.
  // The wall sits inside the walker's starting place but ends at x = 0.8, clear of the avatar's
  // edge at 0.5.
  const BodyId walker = space.CreateBody(BodyType::Kinematic, {{1.0f, 0.0f}, 0.0f});
  space.AddShape(walker, Circle(0.5f));
  const BodyId avatar = space.CreateBody(BodyType::Dynamic, {});
  space.AddShape(avatar, Circle(0.5f));
  const BodyId wall = space.CreateBody(BodyType::Static, {{1.0f, 0.0f}, 0.0f});
  space.AddShape(wall, Box({0.2f, 0.2f}));
  for (int i = 0; i < 25; ++i) {
    space.SetLinearVelocity(avatar, {0.0f, 2.0f});
    // Matches the avatar's 2 x 0.02 = 0.04 per step, so the two stay level; both reach y = 1 after
    // 25 steps. Any push or friction between them would show in the avatar's position.
    space.SetPose(walker, {{1.0f, 0.04f * (i + 1)}, 0.0f});
    space.Step(kStep);
  }
  EXPECT_NEAR(space.Pose(avatar).position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(space.Pose(avatar).position.y, 1.0f, 1e-3f);
  EXPECT_NEAR(space.Pose(walker).position.x, 1.0f, 1e-5f);
  EXPECT_NEAR(space.Pose(walker).position.y, 1.0f, 1e-5f);
}

TEST(PhysicsSpace, LayersFilterTriggerPairs) {
  PhysicsSpace space;
  ShapeDef pad = Box({1.0f, 1.0f}, true);
  pad.maskBits = 0x0002;  // meets only layer 2
  const ShapeId padShape = space.AddShape(space.CreateBody(BodyType::Static, {}), pad);
  ShapeDef onLayer2 = Circle(0.3f);
  onLayer2.categoryBits = 0x0002;
  // Both circles are created at the pad's centre, so only the category bits can make their results
  // differ.
  const ShapeId player = space.AddShape(space.CreateBody(BodyType::Dynamic, {}), onLayer2);
  const ShapeId other = space.AddShape(space.CreateBody(BodyType::Dynamic, {}), Circle(0.3f));
  space.Step(kStep);
  EXPECT_TRUE(space.IsTouching(padShape, player));
  EXPECT_FALSE(space.IsTouching(padShape, other));
}

TEST(PhysicsSpace, RemovedShapeEndsItsContactsSilently) {
  PhysicsSpace space;
  const BodyId padBody = space.CreateBody(BodyType::Static, {});
  const ShapeId pad = space.AddShape(padBody, Box({1.0f, 1.0f}, true));
  const BodyId avatar = space.CreateBody(BodyType::Dynamic, {});
  const ShapeId first = space.AddShape(avatar, Circle(0.3f));
  space.Step(kStep);
  ASSERT_EQ(KindsFor(space, ShapePair::Of(pad, first)), std::vector<Kind>{Kind::Enter});

  // Unlike a body that moves away, a removed shape yields no Exit; code that waits for one after a
  // removal would wait forever.
  space.RemoveShape(first);
  space.Step(kStep);
  EXPECT_TRUE(space.Events().empty());

  // Switched on again: a new shape, a fresh Enter.
  const ShapeId again = space.AddShape(avatar, Circle(0.3f));
  space.Step(kStep);
  EXPECT_EQ(KindsFor(space, ShapePair::Of(pad, again)), std::vector<Kind>{Kind::Enter});

  // Destroying the body takes its shapes along, and the live contact with the second circle ends
  // just as silently.
  space.DestroyBody(padBody);
  space.Step(kStep);
  EXPECT_TRUE(space.Events().empty());
  EXPECT_FALSE(space.HasShape(pad));
}

TEST(PhysicsSpace, OverlapQueries) {
  PhysicsSpace space;
  // A box rotated by 45°: the point (0.9, 0) is inside its diamond, (0.9, 0.9) is not.
  const BodyId b = space.CreateBody(BodyType::Static, {{0.0f, 0.0f}, 0.785398f});
  const ShapeId box = space.AddShape(b, Box({0.7f, 0.7f}));
  const ShapeId pad =
      space.AddShape(space.CreateBody(BodyType::Static, {{3.0f, 0.0f}, 0.0f}), Circle(1.0f, true));
  // No Step has run yet: queries must see shapes as soon as they are added. The turned box reaches
  // 0.7 x 1.414 = 0.99 along the x axis, which takes in 0.9.
  EXPECT_EQ(space.OverlapPoint({0.9f, 0.0f}), std::vector<ShapeId>{box});
  EXPECT_TRUE(space.OverlapPoint({0.9f, 0.9f}).empty());
  // The circle spans x from 0.89 to 2.01: just over the box's corner at 0.99 and the pad's edge at
  // 2.0. The expected list also fixes the order, with the earlier shape first.
  EXPECT_EQ(space.OverlapCircle({1.45f, 0.0f}, 0.56f), (std::vector<ShapeId>{box, pad}));
  EXPECT_EQ(space.OverlapCircle({1.45f, 0.0f}, 0.56f, false), std::vector<ShapeId>{box});
  // The point lies inside the pad, which spans 2 to 4, so only the layer mask keeps it out.
  EXPECT_EQ(space.OverlapPoint({3.5f, 0.0f}, true, 0x0002), std::vector<ShapeId>{});
}

TEST(PhysicsSpace, UpdateShapeKeepsContactsGoing) {
  PhysicsSpace space;
  ShapeDef padDef = Box({0.5f, 0.5f}, true);
  const ShapeId pad = space.AddShape(space.CreateBody(BodyType::Static, {}), padDef);
  const ShapeId avatar =
      space.AddShape(space.CreateBody(BodyType::Dynamic, {{1.0f, 0.0f}, 0.0f}), Circle(0.3f));
  space.Step(kStep);
  EXPECT_TRUE(space.Events().empty());  // 0.5 + 0.3 < 1: apart
  padDef.halfExtents = {1.0f, 1.0f};
  // The shape keeps its id, and the definition is handed over whole, so padDef is edited and
  // reused. The pad now reaches 1.0 + 0.3 > 1, which starts the contact.
  space.UpdateShape(pad, padDef);
  space.Step(kStep);
  EXPECT_EQ(KindsFor(space, ShapePair::Of(pad, avatar)), std::vector<Kind>{Kind::Enter});
  padDef.halfExtents = {1.2f, 1.2f};
  space.UpdateShape(pad, padDef);
  space.Step(kStep);
  // Stay, not a second Enter, shows that the update did not drop the contact and build it anew.
  EXPECT_EQ(KindsFor(space, ShapePair::Of(pad, avatar)), std::vector<Kind>{Kind::Stay});
  padDef.isTrigger = false;  // a solid now: no longer a trigger contact
  space.UpdateShape(pad, padDef);
  space.Step(kStep);
  // Turning solid reports an Exit, whereas removing the shape would say nothing.
  EXPECT_EQ(KindsFor(space, ShapePair::Of(pad, avatar)), std::vector<Kind>{Kind::Exit});
}

// Distance between the shapes' cores (radii and skins left out).
float CoreDistance(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                   const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA.Set(&a, 0);
  in.proxyB.Set(&b, 0);
  in.transformA = xa;
  in.transformB = xb;
  // Leaves the circle's radius and the polygon's skin out, so the caller can compare the result
  // with their sum.
  in.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess, so the count must be zero on a first call; a
  // random count would make it use vertex indices that mean nothing.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance;
}

TEST(PhysicsSpace, ShapeOverlapAgreesWithBox2D) {
  // A turned box with an offset centre on a turned body, and a circle probing a grid around it:
  // the space's contacts must match Box2D's general test everywhere (skin included).
  PhysicsSpace space;
  ShapeDef boxDef = Box({0.8f, 0.3f}, true);
  boxDef.centre = {0.4f, -0.2f};
  boxDef.angle = 0.5f;
  const PlanePose boxPose{{1.0f, 2.0f}, -0.7f};
  const ShapeId box = space.AddShape(space.CreateBody(BodyType::Static, boxPose), boxDef);
  const PlanePose otherPose{{-1.0f, 2.0f}, 0.3f};
  ShapeDef otherDef = Circle(0.5f, true);
  otherDef.centre = {0.2f, 0.1f};
  const ShapeId other = space.AddShape(space.CreateBody(BodyType::Static, otherPose), otherDef);
  // Must not be static: the other two shapes are on static bodies, and pairs of static bodies
  // never count as touching.
  const BodyId probeBody = space.CreateBody(BodyType::Kinematic, {});
  const ShapeId probe = space.AddShape(probeBody, Circle(0.25f));

  // These shapes and transforms repeat the numbers given to the space above; change one side and
  // the other must follow.
  b2PolygonShape b2box;
  b2box.SetAsBox(0.8f, 0.3f, b2Vec2(0.4f, -0.2f), 0.5f);
  b2CircleShape b2other;
  b2other.m_p.Set(0.2f, 0.1f);
  b2other.m_radius = 0.5f;
  b2CircleShape b2probe;
  b2probe.m_radius = 0.25f;
  b2Transform boxXf;
  boxXf.Set(b2Vec2(1.0f, 2.0f), -0.7f);
  b2Transform otherXf;
  otherXf.Set(b2Vec2(-1.0f, 2.0f), 0.3f);

  int touching = 0;
  for (float x = -2.5f; x <= 3.0f; x += 0.1f) {
    for (float y = 0.5f; y <= 3.5f; y += 0.1f) {
      space.SetPose(probeBody, {{x, y}, 1.1f});
      // SetPose alone is not enough here, since contacts are brought up to date by the step.
      space.Step(kStep);
      b2Transform at;
      at.Set(b2Vec2(x, y), 1.1f);
      const bool onBox = b2TestOverlap(&b2probe, 0, &b2box, 0, at, boxXf);
      const bool onOther = b2TestOverlap(&b2probe, 0, &b2other, 0, at, otherXf);
      // Points within float noise of the box's edge may fall either way.
      if (std::abs(CoreDistance(b2probe, at, b2box, boxXf) - 0.26f) > 1e-4f) {
        // The limit 0.26 is the probe's radius of 0.25 plus Box2D's polygon skin of 0.01. Only
        // probes within 0.0001 of it are skipped; the circle pair below is compared without
        // exception.
        ASSERT_EQ(space.IsTouching(probe, box), onBox) << x << ", " << y;
      }
      ASSERT_EQ(space.IsTouching(probe, other), onOther) << x << ", " << y;
      touching += onBox + onOther;
    }
  }
  // Without a minimum, two tests that both always answered "no overlap" would agree and pass.
  EXPECT_GT(touching, 100);  // the grid did reach both
}
