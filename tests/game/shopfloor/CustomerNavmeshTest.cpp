/*
 * Checks how a customer walks, stands, turns, pays and leaves, by stepping frames and reading its
 * `statue`. The customer at the front becomes Buying on arrival, Idle once it has seen a dressed
 * model and payment is scheduled, and Escape after paying; one further back stops at Idle. The
 * tests wait for one state before causing the next step, because the delays they measure start at
 * those changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "game/shopfloor/CustomerMoney.h"
#include "tests/game/shopfloor/ShopFloorFixture.h"

namespace game {
namespace {

using shopfloortest::Statue;

class CustomerNavmeshTest : public shopfloortest::ShopFloor {
 protected:
  // A customer called to the front of a fresh model's line and waiting there.
  Customer* WaitingBuyer(Model*& model) {
    // Handed back through the reference so the test can deliver to it. The line is new and empty,
    // so the customer called next gets the front slot.
    model = BuildModel({0.0f, 0.0f}, 3);
    Customer* c = Call(*model);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 10.0f));
    return c;
  }
  static float Yaw(const Customer* c) { return c->transform().EulerAngles().y; }
};

TEST_F(CustomerNavmeshTest, ReachingIsJudgedOnTheFloorPlaneOnly) {
  Model* model = BuildModel({0.0f, 0.0f}, 2);
  // Slot 1's point lifted well above the floor, slot 0's sunk below it.
  Line(*model).customerLineList[1].linePoint->SetPosition(
      Line(*model).customerLineList[1].linePoint->Position() + glm::vec3(0.0f, 3.0f, 0.0f));
  Line(*model).customerLineList[0].linePoint->SetPosition(
      Line(*model).customerLineList[0].linePoint->Position() - glm::vec3(0.0f, 2.0f, 0.0f));
  Customer* front = Call(*model);
  Customer* second = Call(*model);
  // If height counted, a customer right at its slot would still be 2 or 3 units away, so arriving
  // shows that only x and z are compared.
  EXPECT_TRUE(RunUntil([&] { return StateOf(front) == Statue::Buying; }, 10.0f));
  EXPECT_TRUE(RunUntil([&] { return StateOf(second) == Statue::Idle; }, 10.0f));
  EXPECT_NEAR(second->transform().Position().y, 0.0f, 0.05f);  // it stays on the floor
}

TEST_F(CustomerNavmeshTest, TheMoveFlagFollowsTheWalkAndStandingAgentsAreStopped) {
  Model* model = BuildModel({0.0f, 0.0f}, 2);
  Customer* c = Call(*model);
  engine::Animator* animator = c->Animator();
  ASSERT_NE(animator, nullptr);
  // The call alone does not set the flag; it takes the next frame to do so.
  EXPECT_FALSE(animator->GetBool("Move"));
  Frames(1);
  EXPECT_TRUE(animator->GetBool("Move"));
  EXPECT_FALSE(Agent(c)->IsStopped());
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 10.0f));
  Frames(1);
  EXPECT_FALSE(animator->GetBool("Move"));
  EXPECT_TRUE(Agent(c)->IsStopped());
}

TEST_F(CustomerNavmeshTest, FacingTheModelTurnsOnlyWhenMoreThanADegreeOff) {
  struct Case {
    float startYaw;
    float yawAfterHalfSecond;  // < 0: anything between start and end
  };
  Model* model = BuildModel({0.0f, 0.0f}, 1);
  const float face = Line(*model).FaceYaw();
  // The first two starts are within a degree of the target and stay as they are; the other two are
  // well off, one on each side. `face` is near 270, so the expected yaws cannot be mistaken for
  // the negative marker.
  for (const Case k : {Case{face - 0.5f, face - 0.5f}, Case{face + 0.9f, face + 0.9f},
                       Case{face - 40.0f, -1.0f}, Case{face + 120.0f, -1.0f}}) {
    Customer* c = NewCustomer();
    // Placed on the slot's point and entered in the line by hand, so that no walk changes the yaw
    // under test.
    Agent(c)->Warp(Line(*model).PointOf(0)->Position());
    c->transform().SetEulerAngles({0.0f, k.startYaw, 0.0f});
    Line(*model).customerLineList[0].customer = c;
    c->Navmesh()->MoveOnLine(Line(*model).PointOf(0), model, true);
    Frames(1);  // reached where it stands: it turns to the model
    ASSERT_EQ(StateOf(c), Statue::Buying);
    Run(0.5f);
    // The remainder folds the difference into -180 to 180, so angles a full turn apart count as
    // equal: 30 against 270 gives 120, just as 390 does.
    const float half = std::remainder(Yaw(c) - face, 360.0f);
    if (k.yawAfterHalfSecond >= 0.0f) {
      EXPECT_NEAR(std::remainder(Yaw(c) - k.yawAfterHalfSecond, 360.0f), 0.0f, 1e-3f)
          << "a turn under a degree is not made, from " << k.startYaw;
    } else {
      EXPECT_GT(std::abs(half), 1.0f) << "a turn takes a second, from " << k.startYaw;
      // Together with the first half second this makes 1.05 s, just past the end of the one-second
      // turn.
      Run(0.55f);
      EXPECT_NEAR(std::remainder(Yaw(c) - face, 360.0f), 0.0f, 0.05f) << k.startYaw;
    }
    pools->Despawn(Pools::Types::Customer, &c->gameObject());
    Line(*model).customerLineList[0].customer.Reset();
  }
}

TEST_F(CustomerNavmeshTest, WithAnEmptyBoxTheFrontWaitsWithoutLimitAndBuysOnceDressed) {
  Model* model = nullptr;
  Customer* c = WaitingBuyer(model);
  Run(60.0f);
  EXPECT_EQ(StateOf(c), Statue::Buying);
  EXPECT_EQ(model->moneyBox->PieceCount(), 0);
  Deliver(*model, 25);
  ASSERT_TRUE(RunUntil([&] { return model->CanTakeCloth(); }, 1.0f));
  // The cloth can be taken before the customer has looked at the model again, so it gets one more
  // frame to notice.
  Frames(1);
  EXPECT_EQ(StateOf(c), Statue::Idle);  // paying is scheduled
  ASSERT_TRUE(RunUntil([&] { return model->SoldCount() == 1; }, 1.0f));
}

// Pays buyTime after it saw the model dressed and lets the line move on buyTime + waitTime
// after that moment, both in real seconds whatever the game speed.
TEST_F(CustomerNavmeshTest, NormalAndMarauderTimingsRunOnRealTime) {
  struct Case {
    bool marauder;
    float timeScale;
    int payFrames;      // frames from seeing the model dressed to the sale
    int advanceFrames;  // … to the front slot being freed
  };
  // At 60 frames a second, 0.5 s is 30 frames and 0.5 + 2 s is 150, while the rushed 0.01 s and 0
  // s are over by the next frame. The fourfold speed must leave these counts unchanged; delays in
  // game time would shrink to about a quarter.
  for (const Case k : {Case{false, 1.0f, 30, 150}, Case{false, 4.0f, 30, 150},
                       Case{true, 1.0f, 1, 1}, Case{true, 4.0f, 1, 1}}) {
    Model* model = nullptr;
    Customer* c = WaitingBuyer(model);
    if (k.marauder) {
      Line(*model).MarauderCustomer = true;  // back to the rushed buying spot
      ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 5.0f));
    }
    // Normal mode means after a switch back: 0.5 and 2.
    if (!k.marauder) {
      // Switching on and off makes the timings come from the switch and not from a new customer's
      // defaults. It also sets the customer walking, hence the wait.
      Line(*model).MarauderCustomer = true;
      Line(*model).MarauderCustomer = false;
      ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 5.0f));
    }
    engine::Time::SetTimeScale(k.timeScale);
    Deliver(*model, 25);
    ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Idle; }, 2.0f));
    // -1 means not seen yet. If an event never comes, the loop ends at 400 frames and -1 fails the
    // check, even where one frame is expected with a tolerance of one.
    int frames = 0, sold = -1, freed = -1;
    while (frames < 400 && (sold < 0 || freed < 0)) {
      Frames(1);
      ++frames;
      if (sold < 0 && model->SoldCount() == 1) sold = frames;
      if (freed < 0 && Line(*model).CustomerAt(0) != c) freed = frames;
    }
    EXPECT_NEAR(sold, k.payFrames, 1) << "marauder " << k.marauder << " x" << k.timeScale;
    EXPECT_NEAR(freed, k.advanceFrames, 1) << "marauder " << k.marauder << " x" << k.timeScale;
    // Normal speed is restored before the next customer walks in, and this one is switched off
    // because the next model is built on the same spot.
    engine::Time::SetTimeScale(1.0f);
    c->gameObject().SetActive(false);
  }
}

TEST_F(CustomerNavmeshTest, RushedCustomersWalkFasterButLeaveAtTheirNormalSpeed) {
  Model* model = nullptr;
  Customer* c = WaitingBuyer(model);
  const float normal = c->Navmesh()->FirstAgentSpeed();
  Line(*model).MarauderCustomer = true;
  EXPECT_FLOAT_EQ(Agent(c)->speed, normal + 5.0f);
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 5.0f));
  Deliver(*model, 25);
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Escape; }, 3.0f));
  Frames(1);
  EXPECT_FLOAT_EQ(Agent(c)->speed, normal);
  float fastest = 0.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The wait condition also samples the speed, so the limit below applies to the whole way
        // out and not just to its end.
        fastest = std::max(fastest, glm::length(Agent(c)->Velocity()));
        return !c->gameObject().ActiveSelf();
      },
      20.0f));
  EXPECT_LE(fastest, normal + 0.05f);
  // Back in the pool.
  EXPECT_EQ(c->transform().Parent(),
            &pools->GetObjectPool(Pools::Types::Customer)->Holder()->transform());
}

TEST_F(CustomerNavmeshTest, AStateOutsideTheSixIsAFault) {
  Model* model = BuildModel({0.0f, 0.0f}, 1);
  Customer* c = Call(*model);
  // The states are numbered from 0, so 6 is the first value past them. Update() is called
  // directly, which brings the exception straight to the check.
  c->Navmesh()->statue = static_cast<Statue>(6);
  EXPECT_THROW(c->Navmesh()->Update(), std::out_of_range);
  // A valid state is put back so that a later update does not throw again.
  c->Navmesh()->statue = Statue::Idle;
}

}  // namespace
}  // namespace game
