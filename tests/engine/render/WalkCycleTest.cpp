#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/WalkCycle.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A figure with two legs in opposite phase, a bobbing body and a walking flag.
class WalkCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holds back Awake until SetUp returns, so WalkCycle wakes with its body and limbs already
    // assigned.
    LifecycleBatch batch;
    GameObject* root = GameObject::Create("Walker");
    animator = root->AddComponent<Animator>();
    body = GameObject::Create("Body", &root->transform());
    // A rest height other than zero shows whether the bob is added to the rest position or
    // overwrites it.
    body->transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    left = GameObject::Create("LegL", &body->transform());
    right = GameObject::Create("LegR", &body->transform());
    walk = root->AddComponent<WalkCycle>();
    walk->body = &body->transform();
    walk->limbs.push_back({&left->transform(), 0.0f, 30.0f});
    walk->limbs.push_back({&right->transform(), std::numbers::pi_v<float>, 30.0f});
  }
  // The swing of a leg about its x axis, degrees.
  static float Swing(const GameObject* leg) {
    // A turn by t about x has x = sin(t/2) and w = cos(t/2), so 2 * atan2(x, w) gives t with its
    // sign. For 30 degrees these are about 0.259 and 0.966. Turns about other axes do not read
    // correctly.
    const glm::quat q = leg->transform().LocalRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
  }

  World world;
  FrameLoop loop{world};
  Animator* animator = nullptr;
  WalkCycle* walk = nullptr;
  GameObject* body = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
};

TEST_F(WalkCycleTest, LegsSwingInOppositePhaseAndTheBodyBobsOnlyWhileMoving) {
  loop.RunFrames(30, kFrame);
  EXPECT_FLOAT_EQ(Swing(left), 0.0f);
  EXPECT_FLOAT_EQ(body->transform().LocalPosition().y, 0.2f);

  animator->SetBool("Move", true);
  float widest = 0.0f, highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    loop.RunFrames(1, kFrame);
    EXPECT_NEAR(Swing(left), -Swing(right), 1e-3f);
    widest = std::max(widest, std::abs(Swing(left)));
    highest = std::max(highest, body->transform().LocalPosition().y - 0.2f);
    EXPECT_GE(body->transform().LocalPosition().y, 0.2f - 1e-6f);
  }
  EXPECT_GT(widest, 25.0f);
  EXPECT_LE(widest, 30.0f + 1e-3f);
  EXPECT_NEAR(highest, walk->bobHeight, 0.01f);

  // Stopping: the limbs settle back to rest within a second, then stay untouched.
  animator->SetBool("Move", false);
  loop.RunFrames(60, kFrame);
  EXPECT_FALSE(walk->IsWalking());
  EXPECT_NEAR(Swing(left), 0.0f, 1e-4f);
  EXPECT_NEAR(body->transform().LocalPosition().y, 0.2f, 1e-6f);
  left->transform().SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0.0f, 1.0f, 0.0f)));
  loop.RunFrames(5, kFrame);
  EXPECT_NEAR(left->transform().LocalRotation().y, std::sin(0.15f), 1e-5f) << "rest costs nothing";
}

TEST_F(WalkCycleTest, AHoldingLimbTradesItsSwingForTheHeldPitchStandingOrWalking) {
  // The right leg stands in for an arm that carries: it holds at -70 degrees.
  walk->holdParameter = "Holding";
  walk->limbs[1].holdPitch = -70.0f;
  walk->Awake();  // re-reads the bools' names (set up after the figure's creation)
  loop.RunFrames(5, kFrame);
  EXPECT_FLOAT_EQ(walk->HoldWeight(), 0.0f);

  animator->SetBool("Holding", true);
  loop.RunFrames(60, kFrame);  // standing: the arm comes up
  EXPECT_FLOAT_EQ(walk->HoldWeight(), 1.0f);
  EXPECT_NEAR(Swing(right), -70.0f, 1e-3f);
  EXPECT_NEAR(Swing(left), 0.0f, 1e-4f);

  animator->SetBool("Move", true);
  for (int i = 0; i < 40; ++i) {
    loop.RunFrames(1, kFrame);
    EXPECT_NEAR(Swing(right), -70.0f, 1e-3f) << "a held arm does not swing";
  }
  EXPECT_GT(std::abs(Swing(left)), 1.0f);

  animator->SetBool("Move", false);
  animator->SetBool("Holding", false);
  loop.RunFrames(60, kFrame);  // put down: back to rest
  EXPECT_FLOAT_EQ(walk->HoldWeight(), 0.0f);
  EXPECT_NEAR(Swing(right), 0.0f, 1e-3f);
}

// Headless, nothing draws: the walk runs on (phase, weight) but the limbs are left as they were;
// a pose left unwritten is caught up as soon as something draws again, even at rest.
TEST_F(WalkCycleTest, UndrawnLimbsAreLeftUnposedAndCatchUpOnceDrawnAgain) {
  animator->SetBool("Move", true);
  loop.RunFrames(10, kFrame);
  const float swung = Swing(left);
  ASSERT_GT(std::abs(swung), 1.0f);

  world.Settings().drawn = false;
  const float phase = walk->Phase();
  loop.RunFrames(7, kFrame);
  EXPECT_TRUE(walk->IsWalking());
  EXPECT_NE(walk->Phase(), phase);
  EXPECT_FLOAT_EQ(Swing(left), swung) << "nothing draws: no pose written";

  animator->SetBool("Move", false);
  loop.RunFrames(120, kFrame);  // settled, still unposed
  EXPECT_FLOAT_EQ(Swing(left), swung);

  world.Settings().drawn = true;
  loop.RunFrames(1, kFrame);
  EXPECT_NEAR(Swing(left), 0.0f, 1e-4f);
  EXPECT_NEAR(Swing(right), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(body->transform().LocalPosition().y, 0.2f);
}

}  // namespace
}  // namespace engine
