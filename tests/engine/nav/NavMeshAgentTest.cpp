#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A 20 x 10 room; a machine (a 2 x 6 static solid) stands across the line from (-5, 0) to
// (5, 0), and a pillar beside the north wall.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* machine = GameObject::Create("machine");
    machine->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 6.0f};
    GameObject* pillar = GameObject::Create("pillar");
    pillar->transform().SetPosition({-7.0f, 0.0f, 3.5f});
    pillar->AddComponent<CircleCollider>()->radius = 0.5f;
    GameObject* pad = GameObject::Create("pad");  // triggers do not block
    auto* padBox = pad->AddComponent<BoxCollider>();
    padBox->size = {4.0f, 1.0f, 4.0f};
    padBox->isTrigger = true;
    pad->transform().SetPosition({7.0f, 0.0f, -2.0f});

    NavMeshGeometry floor;
    floor.AddFloor({-10.0f, -5.0f}, {10.0f, 5.0f});
    NavigationSystem::AddSceneObstacles(floor);
    ASSERT_EQ(floor.obstacles.size(), 2u);
    ASSERT_TRUE(nav().Bake(floor));
  }

  NavigationSystem& nav() { return world.GetSystem<NavigationSystem>(); }

  NavMeshAgent* Walker(glm::vec3 at, const char* name = "walker") {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }

  static bool InMachine(glm::vec3 p) {
    return p.x > -1.0f && p.x < 1.0f && p.z > -3.0f && p.z < 3.0f;
  }

  // Runs frames until the agent has arrived, and then until its transform (which trails the
  // crowd by up to one crowd step) has caught up; checks the machine is never crossed.
  int Walk(NavMeshAgent& agent, int maxFrames = 900) {
    int frames = 0;
    while ((agent.HasPath() || agent.PathPending()) && frames < maxFrames) {
      loop.RunFrame(kFrame);
      ++frames;
      EXPECT_FALSE(InMachine(agent.transform().Position()));
    }
    loop.RunFrames(2, kFrame);
    return frames;
  }

  World world;
  FrameLoop loop{world};
};

}  // namespace

TEST_F(NavMeshAgentTest, WalksAroundTheMachineAndStopsOnThePointFacingItsWay) {
  NavMeshAgent* agent = Walker({-5.0f, 0.0f, 0.0f});
  agent->speed = 4.0f;
  ASSERT_TRUE(agent->SetDestination({5.0f, 0.0f, 0.0f}));
  loop.RunFrames(45, kFrame);
  // Under way, at full speed: the transform moves every frame (the crowd steps at 30 Hz, the
  // transform is interpolated between steps) and faces where it goes.
  for (int i = 0; i < 10; ++i) {
    const glm::vec3 before = agent->transform().Position();
    loop.RunFrame(kFrame);
    EXPECT_NEAR(Flat(before, agent->transform().Position()), 4.0f * kFrame, 0.02f);
  }
  const glm::vec3 v = agent->Velocity();
  ASSERT_GT(glm::length(v), 1.0f);
  EXPECT_GT(glm::dot(agent->transform().Forward(), glm::normalize(v)), 0.9f);
  EXPECT_GT(Flat(agent->transform().Position(), {-5.0f, 0.0f, 0.0f}), 1.0f);

  Walk(*agent);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_LT(Flat(agent->transform().Position(), {5.0f, 0.0f, 0.0f}), 1e-3f);
  EXPECT_NEAR(agent->transform().Position().y, 0.0f, 0.02f);  // on the floor, not above it
  loop.RunFrames(30, kFrame);
  EXPECT_LT(Flat(agent->transform().Position(), {5.0f, 0.0f, 0.0f}), 1e-3f);
  EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, StopHoldsTheTransformAndResumeWalksOn) {
  NavMeshAgent* agent = Walker({-8.0f, 0.0f, -4.0f});
  agent->SetDestination({8.0f, 0.0f, -4.0f});
  loop.RunFrames(40, kFrame);
  agent->SetStopped(true);
  const glm::vec3 held = agent->transform().Position();
  loop.RunFrames(60, kFrame);
  EXPECT_LT(Flat(agent->transform().Position(), held), 1e-4f);
  EXPECT_TRUE(agent->IsStopped());
  EXPECT_TRUE(agent->HasPath());
  agent->SetStopped(false);
  Walk(*agent);
  EXPECT_LT(Flat(agent->transform().Position(), {8.0f, 0.0f, -4.0f}), 1e-3f);
}

TEST_F(NavMeshAgentTest, WarpMovesTheTransformAtOnce) {
  NavMeshAgent* agent = Walker({-5.0f, 0.0f, 0.0f});
  agent->SetDestination({5.0f, 0.0f, 0.0f});
  loop.RunFrames(10, kFrame);
  EXPECT_TRUE(agent->Warp({6.0f, 0.0f, 4.0f}));
  EXPECT_LT(Flat(agent->transform().Position(), {6.0f, 0.0f, 4.0f}), 1e-3f);
  EXPECT_FALSE(agent->HasPath());
  loop.RunFrames(30, kFrame);
  EXPECT_LT(Flat(agent->transform().Position(), {6.0f, 0.0f, 4.0f}), 1e-3f);
}

TEST_F(NavMeshAgentTest, MovedByHandItFollowsAndStillHeadsForItsDestination) {
  NavMeshAgent* agent = Walker({-8.0f, 0.0f, 4.0f});
  agent->SetDestination({-3.0f, 0.0f, 4.0f});
  loop.RunFrames(5, kFrame);
  agent->transform().SetPosition({5.0f, 0.0f, 4.0f});  // e.g. a pool placing it
  loop.RunFrame(kFrame);
  EXPECT_LT(Flat(agent->transform().Position(), {5.0f, 0.0f, 4.0f}), 0.1f);
  Walk(*agent);
  EXPECT_LT(Flat(agent->transform().Position(), {-3.0f, 0.0f, 4.0f}), 1e-3f);
}

TEST_F(NavMeshAgentTest, LeavesTheCrowdWhenDeactivatedOrDestroyed) {
  NavMeshAgent* a = Walker({-5.0f, 0.0f, 4.0f}, "a");
  NavMeshAgent* b = Walker({5.0f, 0.0f, 4.0f}, "b");
  a->SetDestination({-5.0f, 0.0f, -4.0f});
  loop.RunFrames(5, kFrame);
  ASSERT_EQ(nav().Crowd()->Count(), 2u);

  a->gameObject().SetActive(false);
  EXPECT_EQ(nav().Crowd()->Count(), 1u);
  EXPECT_FALSE(a->IsOnNavMesh());
  const glm::vec3 parked = a->transform().Position();
  loop.RunFrames(30, kFrame);
  EXPECT_EQ(a->transform().Position(), parked);

  // Back on: placed where its transform is, with no destination.
  a->gameObject().SetActive(true);
  EXPECT_EQ(nav().Crowd()->Count(), 2u);
  EXPECT_FALSE(a->HasPath());
  loop.RunFrames(30, kFrame);
  EXPECT_LT(Flat(a->transform().Position(), parked), 1e-3f);

  Destroy(&b->gameObject());
  EXPECT_EQ(nav().Crowd()->Count(), 2u);  // destroys are deferred to the end of the frame
  loop.RunFrame(kFrame);
  EXPECT_EQ(nav().Crowd()->Count(), 1u);
  a->SetEnabled(false);
  EXPECT_EQ(nav().Crowd()->Count(), 0u);
  EXPECT_EQ(nav().AgentCount(), 0u);
}

TEST_F(NavMeshAgentTest, AgentsWaitingForAMeshArePlacedWhenOneIsBaked) {
  World other;  // no mesh yet in this one
  FrameLoop otherLoop{other};
  GameObject* go = GameObject::Create("early");
  go->transform().SetPosition({-5.0f, 0.0f, 0.0f});
  auto* agent = go->AddComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->SetDestination({5.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(agent->IsOnNavMesh());
  otherLoop.RunFrames(10, kFrame);
  EXPECT_EQ(go->transform().Position(), glm::vec3(-5.0f, 0.0f, 0.0f));

  NavMeshGeometry floor;
  floor.AddFloor({-10.0f, -5.0f}, {10.0f, 5.0f});
  ASSERT_TRUE(other.GetSystem<NavigationSystem>().Bake(floor));
  EXPECT_TRUE(agent->IsOnNavMesh());
  for (int i = 0; i < 600 && agent->HasPath(); ++i) otherLoop.RunFrame(kFrame);
  otherLoop.RunFrames(2, kFrame);
  EXPECT_LT(Flat(go->transform().Position(), {5.0f, 0.0f, 0.0f}), 1e-3f);
}

TEST_F(NavMeshAgentTest, SixteenTimesTheGameSpeedArrivesSixteenTimesSoonerOnTheSamePoint) {
  auto framesAt = [&](float scale) {
    NavMeshAgent* agent = Walker({-8.0f, 0.0f, -4.0f});
    Time::SetTimeScale(scale);
    agent->SetDestination({8.0f, 0.0f, -4.0f});
    const int frames = Walk(*agent);
    EXPECT_LT(Flat(agent->transform().Position(), {8.0f, 0.0f, -4.0f}), 1e-3f);
    agent->gameObject().SetActive(false);
    return frames;
  };
  const int normal = framesAt(1.0f);
  const int fast = framesAt(16.0f);
  EXPECT_NEAR(static_cast<float>(normal) / static_cast<float>(fast), 16.0f, 2.0f);
}

TEST_F(NavMeshAgentTest, BakeFailureKeepsTheMeshAgentsWalkOn) {
  NavMeshAgent* agent = Walker({-5.0f, 0.0f, 0.0f});
  std::string error;
  EXPECT_FALSE(nav().Bake(NavMeshGeometry{}, {}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(nav().HasNavMesh());
  EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, AnAvatarWithABodyAndAnAgentIsMovedByWhicheverIsDriving) {
  // The avatar: a dynamic body the joystick drives, and an agent for walking behind the boss.
  GameObject* avatar = GameObject::Create("avatar");
  avatar->transform().SetPosition({-8.0f, 0.0f, -4.0f});
  auto* body = avatar->AddComponent<Rigidbody>();
  avatar->AddComponent<CircleCollider>()->radius = 0.4f;
  auto* agent = avatar->AddComponent<NavMeshAgent>();
  agent->SetStopped(true);

  // Joystick: the body moves it; the stopped agent follows instead of pulling it back.
  for (int i = 0; i < 60; ++i) {
    body->SetVelocity({3.0f, 0.0f, 0.0f});
    loop.RunFrame(kFrame);
  }
  body->SetVelocity({0.0f, 0.0f, 0.0f});
  loop.RunFrames(5, kFrame);
  const glm::vec3 walked = avatar->transform().Position();
  EXPECT_NEAR(walked.x, -5.0f, 0.1f);

  // Tour: the agent walks it; the body follows instead of holding it back.
  agent->SetStopped(false);
  agent->SetDestination({-4.0f, 0.0f, 4.0f});
  Walk(*agent);
  EXPECT_LT(Flat(avatar->transform().Position(), {-4.0f, 0.0f, 4.0f}), 1e-3f);
  loop.RunFrames(5, kFrame);
  EXPECT_LT(Flat(avatar->transform().Position(), {-4.0f, 0.0f, 4.0f}), 1e-3f);
}
