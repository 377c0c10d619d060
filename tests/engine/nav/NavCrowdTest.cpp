#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBaker.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A 20 x 10 room with a 2 x 6 box across the straight line from (-5, 0) to (5, 0), and an
// island to the east that cannot be walked to.
class NavCrowdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavMeshGeometry g;
    g.AddFloor({-10.0f, -5.0f}, {10.0f, 5.0f});
    g.AddFloor({20.0f, -5.0f}, {30.0f, 5.0f});
    g.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 6.0f});
    mesh = NavMeshBaker::Bake(g);
    ASSERT_NE(mesh, nullptr);
    crowd = std::make_unique<NavCrowd>(*mesh, 8);
  }

  static bool InObstacle(glm::vec3 p) {
    return p.x > -1.0f && p.x < 1.0f && p.z > -3.0f && p.z < 3.0f;
  }

  // Runs frames until the agent has no path (or the time is up); returns the frames run.
  int RunUntilArrived(NavAgentId id, float seconds, float* pathLength = nullptr) {
    int frames = 0;
    glm::vec3 last = crowd->Position(id);
    while (crowd->HasPath(id) && frames < static_cast<int>(seconds / kFrame)) {
      crowd->Update(kFrame);
      ++frames;
      const glm::vec3 p = crowd->Position(id);
      EXPECT_FALSE(InObstacle(p)) << "at " << p.x << ", " << p.z;
      if (pathLength != nullptr) *pathLength += Flat(last, p);
      last = p;
    }
    return frames;
  }

  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<NavCrowd> crowd;
};

}  // namespace

TEST_F(NavCrowdTest, WalksAroundTheObstacleAndStopsOnTheDestination) {
  NavAgentParams params;
  params.speed = 4.0f;
  const NavAgentId id = crowd->Add({-5.0f, 0.0f, 0.0f}, params);
  ASSERT_TRUE(crowd->SetDestination(id, {5.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(crowd->HasPath(id));
  EXPECT_TRUE(crowd->PathPending(id));
  float walked = 0.0f;
  const int frames = RunUntilArrived(id, 10.0f, &walked);
  EXPECT_FALSE(crowd->HasPath(id)) << "still walking after " << frames << " frames";
  EXPECT_LT(Flat(crowd->Position(id), {5.0f, 0.0f, 0.0f}), 1e-3f);
  // Round the 6-unit-long box, not through it: clearly longer than the straight 10 units.
  EXPECT_GT(walked, 12.0f);
  EXPECT_FLOAT_EQ(crowd->RemainingDistance(id), 0.0f);

  // It stays put afterwards.
  for (int i = 0; i < 60; ++i) crowd->Update(kFrame);
  EXPECT_LT(Flat(crowd->Position(id), {5.0f, 0.0f, 0.0f}), 1e-3f);
  EXPECT_LT(glm::length(crowd->Velocity(id)), 1e-3f);
}

TEST_F(NavCrowdTest, StoppingDistanceEndsTheWalkShortOfTheGoal) {
  NavAgentParams params;
  params.stoppingDistance = 1.5f;
  const NavAgentId id = crowd->Add({-8.0f, 0.0f, 4.0f}, params);
  crowd->SetDestination(id, {-2.0f, 0.0f, 4.0f});
  RunUntilArrived(id, 10.0f);
  for (int i = 0; i < 30; ++i) crowd->Update(kFrame);  // let it brake
  EXPECT_FALSE(crowd->HasPath(id));
  EXPECT_NEAR(Flat(crowd->Position(id), {-2.0f, 0.0f, 4.0f}), 1.5f, 0.1f);
}

TEST_F(NavCrowdTest, StopHaltsAtOnceAndResumeWalksOnToTheSameDestination) {
  const NavAgentId id = crowd->Add({-5.0f, 0.0f, -4.0f}, {});
  crowd->SetDestination(id, {5.0f, 0.0f, -4.0f});
  for (int i = 0; i < 30; ++i) crowd->Update(kFrame);
  const glm::vec3 before = crowd->Position(id);
  ASSERT_GT(Flat(before, {-5.0f, 0.0f, -4.0f}), 0.5f);

  crowd->SetStopped(id, true);
  EXPECT_TRUE(crowd->IsStopped(id));
  EXPECT_LT(glm::length(crowd->Velocity(id)), 1e-6f);
  for (int i = 0; i < 60; ++i) crowd->Update(kFrame);
  EXPECT_LT(Flat(crowd->Position(id), before), 1e-4f);
  EXPECT_TRUE(crowd->HasPath(id));
  EXPECT_FALSE(crowd->PathPending(id));
  EXPECT_NEAR(crowd->Destination(id).x, 5.0f, 1e-3f);
  EXPECT_NEAR(crowd->RemainingDistance(id), Flat(before, {5.0f, 0.0f, -4.0f}), 0.01f);

  // A new destination while stopped is kept, not walked to.
  crowd->SetDestination(id, {6.0f, 0.0f, -4.0f});
  for (int i = 0; i < 30; ++i) crowd->Update(kFrame);
  EXPECT_LT(Flat(crowd->Position(id), before), 1e-4f);

  crowd->SetStopped(id, false);
  RunUntilArrived(id, 10.0f);
  EXPECT_LT(Flat(crowd->Position(id), {6.0f, 0.0f, -4.0f}), 1e-3f);
}

TEST_F(NavCrowdTest, WarpMovesAtOnceOntoTheMeshAndDropsThePath) {
  const NavAgentId id = crowd->Add({-5.0f, 0.0f, 0.0f}, {});
  crowd->SetDestination(id, {5.0f, 0.0f, 0.0f});
  for (int i = 0; i < 10; ++i) crowd->Update(kFrame);

  crowd->Warp(id, {7.0f, 0.0f, 2.0f});
  EXPECT_LT(Flat(crowd->Position(id), {7.0f, 0.0f, 2.0f}), 1e-3f);
  EXPECT_FALSE(crowd->HasPath(id));
  EXPECT_LT(glm::length(crowd->Velocity(id)), 1e-6f);
  for (int i = 0; i < 30; ++i) crowd->Update(kFrame);
  EXPECT_LT(Flat(crowd->Position(id), {7.0f, 0.0f, 2.0f}), 1e-3f);

  // Into the obstacle: set down beside it instead.
  crowd->Warp(id, {0.5f, 0.0f, 0.0f});
  EXPECT_FALSE(InObstacle(crowd->Position(id)));
  EXPECT_LT(Flat(crowd->Position(id), {0.5f, 0.0f, 0.0f}), 1.2f);
}

TEST_F(NavCrowdTest, UnreachableGoalWalksToTheNearestReachablePoint) {
  const NavAgentId id = crowd->Add({5.0f, 0.0f, 0.0f}, {});
  ASSERT_TRUE(crowd->SetDestination(id, {25.0f, 0.0f, 0.0f}));
  RunUntilArrived(id, 10.0f);
  EXPECT_FALSE(crowd->HasPath(id));
  const float edge = 10.0f - mesh->Settings().agentRadius;
  EXPECT_NEAR(crowd->Position(id).x, edge, 0.25f);
  EXPECT_NEAR(crowd->Destination(id).x, crowd->Position(id).x, 1e-3f);

  // A goal inside the obstacle: the nearest walkable point beside it.
  crowd->SetDestination(id, {0.5f, 0.0f, 0.0f});
  RunUntilArrived(id, 10.0f);
  EXPECT_FALSE(InObstacle(crowd->Position(id)));
  EXPECT_LT(Flat(crowd->Position(id), {0.5f, 0.0f, 0.0f}), 1.2f);
}

TEST_F(NavCrowdTest, RemovedAgentsLeaveAndAFullCrowdGrowsKeepingEveryone) {
  std::vector<NavAgentId> ids;
  // Two rows of ten, a metre apart, clear of the obstacle; each agent takes one step forward.
  const float xs[10] = {-9.0f, -8.0f, -7.0f, -6.0f, -5.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 at(xs[i % 10], 0.0f, i < 10 ? -4.0f : 4.0f);
    ids.push_back(crowd->Add(at, {}));
    crowd->SetDestination(ids.back(), at + glm::vec3(0.0f, 0.0f, i < 10 ? 1.0f : -1.0f));
    if (i == 5) {
      for (int f = 0; f < 5; ++f) crowd->Update(kFrame);  // some are under way when it grows
    }
  }
  EXPECT_GE(crowd->Capacity(), 20);
  EXPECT_EQ(crowd->Count(), 20u);
  crowd->Remove(ids[3]);
  crowd->Remove(ids[3]);  // twice is harmless
  EXPECT_FALSE(crowd->Has(ids[3]));
  EXPECT_EQ(crowd->Count(), 19u);
  for (int f = 0; f < 300; ++f) crowd->Update(kFrame);
  for (int i = 0; i < 20; ++i) {
    if (i == 3) continue;
    SCOPED_TRACE(i);
    EXPECT_FALSE(crowd->HasPath(ids[i]));
    EXPECT_LT(Flat(crowd->Position(ids[i]), {xs[i % 10], 0.0f, i < 10 ? -3.0f : 3.0f}), 1e-3f);
  }
}

TEST_F(NavCrowdTest, RebindMovesAgentsOntoANewMesh) {
  const NavAgentId id = crowd->Add({-5.0f, 0.0f, 0.0f}, {});
  crowd->SetDestination(id, {5.0f, 0.0f, 0.0f});
  for (int i = 0; i < 10; ++i) crowd->Update(kFrame);
  const glm::vec3 before = crowd->Position(id);

  // The obstacle is gone: the walk is now straight.
  NavMeshGeometry open;
  open.AddFloor({-10.0f, -5.0f}, {10.0f, 5.0f});
  auto openMesh = NavMeshBaker::Bake(open);
  ASSERT_NE(openMesh, nullptr);
  crowd->Rebind(*openMesh);
  mesh = std::move(openMesh);
  EXPECT_LT(Flat(crowd->Position(id), before), 1e-3f);
  EXPECT_TRUE(crowd->HasPath(id));
  int frames = 0;
  bool crossedMiddleStraight = false;
  while (crowd->HasPath(id) && frames++ < 600) {
    crowd->Update(kFrame);
    const glm::vec3 p = crowd->Position(id);
    if (std::abs(p.x) < 0.2f && std::abs(p.z) < 0.5f) crossedMiddleStraight = true;
  }
  EXPECT_FALSE(crowd->HasPath(id));
  EXPECT_TRUE(crossedMiddleStraight);
}

// A queue must not be jostled by the people walking past it: a stopped agent keeps its place
// however close a walker brushes by, and the walker still gets where it goes.
TEST_F(NavCrowdTest, AStoppedAgentIsNotPushedByAWalkerBrushingPast) {
  struct Case {
    AvoidanceQuality avoidance;
    float offset;  // how far off the walker's straight line the stopped agent stands
  };
  for (const Case c : {Case{AvoidanceQuality::None, 0.25f}, Case{AvoidanceQuality::None, 0.5f},
                       Case{AvoidanceQuality::Low, 0.25f}, Case{AvoidanceQuality::Low, 0.0f}}) {
    NavAgentParams params;
    params.radius = 0.3f;
    params.avoidance = c.avoidance;
    const glm::vec3 standAt{-6.0f, 0.0f, 3.8f + c.offset};
    const NavAgentId still = crowd->Add(standAt, params);
    crowd->SetStopped(still, true);
    const NavAgentId walker = crowd->Add({-9.0f, 0.0f, 3.8f}, params);
    ASSERT_TRUE(crowd->SetDestination(walker, {-3.0f, 0.0f, 3.8f}));
    float closest = 10.0f;
    for (int i = 0; i < 6 * 60 && crowd->HasPath(walker); ++i) {
      crowd->Update(kFrame);
      EXPECT_LT(Flat(crowd->Position(still), standAt), 1e-4f)
          << "pushed, offset " << c.offset << " avoidance " << static_cast<int>(c.avoidance);
      closest = std::min(closest, Flat(crowd->Position(still), crowd->Position(walker)));
    }
    EXPECT_FALSE(crowd->HasPath(walker)) << "the walker never got past, offset " << c.offset;
    EXPECT_GT(closest, 0.3f) << "it walked through, offset " << c.offset;
    crowd->Remove(still);
    crowd->Remove(walker);
  }
}

// A crowd whose agents all stand their ground takes no step at all; one agent free to move
// (idle, not stopped) is enough for the step to run, and it is shoved clear of the stopped one
// it overlaps; told to walk on, a stopped agent goes on as before.
TEST_F(NavCrowdTest, AllStoppedStandStillAndOneFreeAgentIsEnoughForAStep) {
  NavAgentParams params;
  params.radius = 0.3f;
  const NavAgentId first = crowd->Add({-6.0f, 0.0f, 3.8f}, params);
  const NavAgentId second = crowd->Add({-6.2f, 0.0f, 3.8f}, params);
  const glm::vec3 a = crowd->Position(first), b = crowd->Position(second);  // on the mesh
  crowd->SetStopped(first, true);
  crowd->SetStopped(second, true);
  for (int i = 0; i < 60; ++i) crowd->Update(kFrame);
  EXPECT_EQ(crowd->Position(first), a);
  EXPECT_EQ(crowd->Position(second), b);

  crowd->SetStopped(second, false);  // free, with nowhere to go: pushed off its overlap
  for (int i = 0; i < 60; ++i) crowd->Update(kFrame);
  EXPECT_EQ(crowd->Position(first), a);
  EXPECT_GT(Flat(crowd->Position(second), a), 0.5f);

  crowd->SetStopped(second, true);
  crowd->SetStopped(first, false);
  ASSERT_TRUE(crowd->SetDestination(first, {-3.0f, 0.0f, 3.8f}));
  EXPECT_GT(RunUntilArrived(first, 5.0f), 0);
  EXPECT_LT(Flat(crowd->Position(first), {-3.0f, 0.0f, 3.8f}), 0.1f);
}
