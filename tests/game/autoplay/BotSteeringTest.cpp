// The bot's steering on a small baked floor: a room split by a wall with one gap, walked by a
// point that moves as the stick says (5 m/s at full deflection, fixed 1/60 s frames).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "engine/nav/NavMeshBaker.h"
#include "game/autoplay/BotSteering.h"
#include "game/autoplay/FloorView.h"

using game::BotSteering;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 5.0f;

class BotSteeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::NavMeshGeometry geometry;
    geometry.AddFloor({-6.0f, -6.0f}, {6.0f, 6.0f});
    // A wall across the room at z = 0 with a gap at its right end (x from 3.5 to 6).
    geometry.AddWall({-6.0f, 0.0f}, {3.5f, 0.0f}, 0.4f);
    // A solid block standing alone, like a machine's body.
    geometry.AddBox({-3.0f, 0.0f, 3.0f}, {1.2f, 1.2f});
    std::string error;
    mesh = engine::NavMeshBaker::Bake(geometry, {}, &error);
    ASSERT_NE(mesh, nullptr) << error;
  }

  // Walks from `from` until arrival, for at most `seconds`; the frames it took, or -1.
  int Walk(glm::vec3 from, glm::vec3 goal, float seconds) {
    at = from;
    steering.SetGoal(goal);
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (steering.Arrived(at)) return i;
      const glm::vec2 stick = steering.Steer(mesh.get(), at, kFrame);
      EXPECT_LE(glm::length(stick), 1.0001f);
      at += glm::vec3(stick.x, 0.0f, stick.y) * kSpeed * kFrame;
      // The walk keeps to the floor: never into the wall or the block.
      if (!mesh->SamplePosition(at, 0.15f)) ++offMesh;
    }
    return steering.Arrived(at) ? static_cast<int>(seconds * 60.0f) : -1;
  }

  std::unique_ptr<engine::NavMesh> mesh;
  BotSteering steering;
  glm::vec3 at{0.0f};
  int offMesh = 0;
};

TEST_F(BotSteeringTest, ReachesGoalsRoundTheWallAndNextToSolids) {
  const struct {
    const char* what;
    glm::vec3 from, goal;
    float straight;  // the straight-line distance would take this long at full speed
  } cases[] = {
      {"same side", {-4.0f, 0.0f, -4.0f}, {2.0f, 0.0f, -3.0f}, 1.3f},
      {"behind the wall, through the gap", {-4.0f, 0.0f, -3.0f}, {-4.0f, 0.0f, 3.0f}, 1.2f},
      {"into the block: its walkable edge", {3.0f, 0.0f, 4.0f}, {-3.0f, 0.0f, 3.0f}, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    offMesh = 0;
    const int frames = Walk(c.from, c.goal, 20.0f);
    ASSERT_GE(frames, 0) << "stopped at " << at.x << "," << at.z;
    EXPECT_GE(frames, static_cast<int>(c.straight * 60.0f));
    EXPECT_EQ(offMesh, 0);
    EXPECT_EQ(steering.StuckCount(), 0);
  }
  // The goal inside the block ends at the mesh's edge beside it, about the walker's radius out.
  const glm::vec3 block(-3.0f, 0.0f, 3.0f);
  EXPECT_LT(glm::distance(at, block), 0.6f + 0.4f + 0.25f);
}

TEST_F(BotSteeringTest, EasesOffNearTheGoalAndLetsGoThere) {
  at = {-4.0f, 0.0f, -4.0f};
  steering.SetGoal({-4.0f, 0.0f, -1.0f});
  EXPECT_FLOAT_EQ(glm::length(steering.Steer(mesh.get(), at, kFrame)), 1.0f);
  at = {-4.0f, 0.0f, -1.5f};  // half the slowing distance away
  EXPECT_NEAR(glm::length(steering.Steer(mesh.get(), at, kFrame)), 0.5f, 0.01f);
  at = {-4.0f, 0.0f, -1.25f};  // nearer than the least deflection allows
  EXPECT_NEAR(glm::length(steering.Steer(mesh.get(), at, kFrame)), steering.minDeflection, 1e-4f);
  at = {-4.0f, 0.0f, -1.05f};  // arrived
  EXPECT_EQ(steering.Steer(mesh.get(), at, kFrame), glm::vec2(0.0f));
}

TEST_F(BotSteeringTest, HeldInPlaceItStepsAsideAndThenGetsThere) {
  at = {-4.0f, 0.0f, -4.0f};
  const glm::vec3 goal(2.0f, 0.0f, -4.0f);
  steering.SetGoal(goal);
  // Something holds the walker for a second: it makes no headway however it pushes.
  glm::vec2 last(0.0f);
  for (int i = 0; i < 60; ++i) last = steering.Steer(mesh.get(), at, kFrame);
  EXPECT_EQ(steering.StuckCount(), 1);
  // The sidestep turns away from the way ahead (+x).
  EXPECT_LT(last.x, 0.5f);
  EXPECT_GT(std::abs(last.y), 0.5f);
  // Let go, it walks on and arrives.
  for (int i = 0; i < 60 * 5 && !steering.Arrived(at); ++i) {
    const glm::vec2 stick = steering.Steer(mesh.get(), at, kFrame);
    at += glm::vec3(stick.x, 0.0f, stick.y) * kSpeed * kFrame;
  }
  EXPECT_TRUE(steering.Arrived(at));
  EXPECT_EQ(steering.StuckCount(), 1);
}

// A machine opened after the floor was baked stands where the mesh shows open floor: the walk
// goes round its body instead of pressing against it.
TEST_F(BotSteeringTest, GoesRoundASolidTheMeshDoesNotKnow) {
  const struct {
    const char* what;
    game::FloorArea solid;
  } cases[] = {
      {"a box",
       [] {
         game::FloorArea a;
         a.center = {0.0f, 0.0f, -3.0f};
         a.halfSize = {1.1f, 0.0f, 0.65f};
         a.yaw = 0.3f;
         return a;
       }()},
      {"a round one",
       [] {
         game::FloorArea a;
         a.circle = true;
         a.center = {0.0f, 0.0f, -3.0f};
         a.radius = 0.8f;
         return a;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    steering.Stop();
    steering.SetSolids({c.solid});
    at = {-4.0f, 0.0f, -3.0f};
    steering.SetGoal({4.0f, 0.0f, -3.0f});
    int inside = 0;
    for (int i = 0; i < 60 * 10 && !steering.Arrived(at); ++i) {
      const glm::vec2 stick = steering.Steer(mesh.get(), at, kFrame);
      at += glm::vec3(stick.x, 0.0f, stick.y) * kSpeed * kFrame;
      // The walker's body (0.4) never overlaps the solid.
      if (c.solid.Contains(at, 0.4f)) ++inside;
    }
    EXPECT_TRUE(steering.Arrived(at));
    EXPECT_EQ(inside, 0);
  }
}

TEST(FloorArea, ContainsAndCrossesForTurnedBoxesAndCircles) {
  game::FloorArea box;
  box.center = {1.0f, 0.0f, 1.0f};
  box.halfSize = {2.0f, 0.0f, 0.25f};  // 4 m wide, half a metre deep
  box.yaw = 1.5707964f;                // turned a quarter: now it runs along z
  game::FloorArea circle;
  circle.circle = true;
  circle.center = {-3.0f, 0.0f, 0.0f};
  circle.radius = 1.0f;
  const struct {
    const game::FloorArea* area;
    glm::vec3 point;
    float margin;
    bool inside;
  } points[] = {
      {&box, {1.0f, 0.0f, 2.8f}, 0.0f, true},   // along its length, turned
      {&box, {2.8f, 0.0f, 1.0f}, 0.0f, false},  // where its length was before the turn
      {&box, {1.4f, 0.0f, 1.0f}, 0.0f, false},  // just past its depth
      {&box, {1.4f, 0.0f, 1.0f}, 0.2f, true},   // within a margin
      {&circle, {-3.0f, 0.0f, 0.9f}, 0.0f, true}, {&circle, {-2.2f, 0.0f, 0.7f}, 0.0f, false},
  };
  for (const auto& p : points)
    EXPECT_EQ(p.area->Contains(p.point, p.margin), p.inside)
        << p.point.x << "," << p.point.z << " margin " << p.margin;
  // A walk across the turned box crosses it; one beside it does not.
  EXPECT_TRUE(box.Crosses({-1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(box.Crosses({-1.0f, 0.0f, 3.5f}, {3.0f, 0.0f, 3.5f}));
  EXPECT_TRUE(circle.Crosses({-5.0f, 0.0f, 0.5f}, {-1.0f, 0.0f, 0.5f}));
}

}  // namespace
