#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "game/shopfloor/CustomerMoney.h"
#include "tests/game/shopfloor/ShopFloorFixture.h"

namespace game {
namespace {

using shopfloortest::Statue;

class CustomerLineTest : public shopfloortest::ShopFloor {
 protected:
  // Calls `n` customers into the model's line and lets them walk until they stand.
  std::vector<Customer*> FillLine(Model& model, int n) {
    std::vector<Customer*> line;
    for (int i = 0; i < n; ++i) line.push_back(Call(model));
    EXPECT_TRUE(RunUntil(
        [&] {
          for (Customer* c : line)
            if (!Standing(c)) return false;
          return true;
        },
        20.0f));
    return line;
  }
  static int SlotOf(const CustomerLine& line, const Customer* c) {
    for (int i = 0; i < line.SlotCount(); ++i)
      if (line.CustomerAt(i) == c) return i;
    return -1;
  }
};

TEST_F(CustomerLineTest, SlotsAreBuiltFromTheDefinitionInFrontOfTheModel) {
  struct Case {
    int slots;
    float spacing;
  };
  for (const Case c : {Case{1, 1.0f}, Case{4, 1.0f}, Case{12, 0.6f}, Case{3, 1.5f}}) {
    Model* model = BuildModel({static_cast<float>(c.slots) - 8.0f, 0.0f}, c.slots, c.spacing);
    const CustomerLine& line = Line(*model);
    ASSERT_EQ(line.SlotCount(), c.slots);
    const glm::vec3 at = model->transform().Position();
    for (int i = 0; i < c.slots; ++i) {
      const glm::vec3 normal = line.customerLineList[i].linePoint->Position();
      const glm::vec3 rushed = line.customerLineList[i].marauderLinePoint->Position();
      // The model faces +x: both rows run out from its front along +x.
      EXPECT_NEAR(normal.x - at.x, 1.6f + c.spacing * i, 1e-4f) << c.slots << " slot " << i;
      EXPECT_NEAR(normal.z, at.z, 1e-4f);
      EXPECT_LT(rushed.x, normal.x) << "the rushed row stands closer";
      if (i > 0) {
        const float gap = rushed.x - line.customerLineList[i - 1].marauderLinePoint->Position().x;
        EXPECT_GE(gap, 0.6f - 1e-4f) << "rushed customers would push each other";
        EXPECT_LE(gap, c.spacing + 1e-4f) << "the rushed row is no looser";
      }
    }
    // Facing the model from its line: yaw 270 for a model turned to 90.
    EXPECT_NEAR(line.FaceYaw(), 270.0f, 1e-3f);
  }
}

TEST_F(CustomerLineTest, AFullLineTakesNoMoreAndWritesNothing) {
  Model* model = BuildModel({0.0f, 0.0f}, 2);
  CustomerLine& line = Line(*model);
  EXPECT_TRUE(line.CanAddCustomer());
  Customer* a = Call(*model);
  Customer* b = Call(*model);
  EXPECT_FALSE(line.CanAddCustomer());
  EXPECT_EQ(StateOf(a), Statue::GoToBuy);  // the front goes to buy at once
  EXPECT_EQ(StateOf(b), Statue::MoveOnLine);
  Customer* extra = NewCustomer();
  line.AddNewCustomer(extra);
  EXPECT_EQ(line.CustomerAt(0), a);
  EXPECT_EQ(line.CustomerAt(1), b);
  // It was sent to the last assigned point (why callers check first).
  EXPECT_EQ(extra->Navmesh()->Target(), line.customerLineList[1].linePoint.Get());
}

TEST_F(CustomerLineTest, AfterASaleEveryoneStandsOneSlotFurtherAndTheNewFrontGoesToBuy) {
  Model* model = BuildModel({0.0f, 0.0f}, 4);
  CustomerLine& line = Line(*model);
  std::vector<Customer*> c = FillLine(*model, 4);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(line.CustomerAt(i), c[i]);
  ASSERT_EQ(StateOf(c[0]), Statue::Buying);

  Deliver(*model);
  // Dressed after the 0.2 s tween; paid 0.5 s later; the line advances 2 s after that.
  ASSERT_TRUE(RunUntil([&] { return line.CustomerAt(0) != c[0]; }, 4.0f));
  EXPECT_EQ(line.CustomerAt(0), c[1]);
  EXPECT_EQ(line.CustomerAt(1), c[2]);
  EXPECT_EQ(line.CustomerAt(2), c[3]);
  EXPECT_EQ(line.CustomerAt(3), nullptr);
  EXPECT_EQ(StateOf(c[1]), Statue::GoToBuy);
  EXPECT_EQ(StateOf(c[2]), Statue::MoveOnLine);
  EXPECT_EQ(StateOf(c[3]), Statue::MoveOnLine);
  // Everyone walks up and stands at its new slot; the new front waits to buy.
  ASSERT_TRUE(RunUntil([&] { return Standing(c[2]) && Standing(c[3]); }, 5.0f));
  EXPECT_TRUE(RunUntil([&] { return StateOf(c[1]) == Statue::Buying; }, 5.0f));
  for (int i = 1; i < 4; ++i)
    EXPECT_LT(glm::distance(Floor(c[i]), Floor(*line.PointOf(i - 1))), 0.3f) << i;
}

TEST_F(CustomerLineTest, AnAdvanceToSlotOneIsFollowedByTheCustomersOwnStepToTheFront) {
  Model* model = BuildModel({0.0f, 0.0f}, 4);
  CustomerLine& line = Line(*model);
  // Someone stands at slot 2 with the two slots ahead of it free.
  Customer* c = NewCustomer();
  Agent(c)->Warp(line.PointOf(2)->Position());
  line.customerLineList[2].customer = c;
  c->Navmesh()->MoveOnLine(line.PointOf(2), model, false);
  c->Navmesh()->statue = Statue::Idle;
  Frames(2);

  line.CheckNextLine();
  EXPECT_EQ(line.CustomerAt(1), c);
  EXPECT_EQ(line.CustomerAt(2), nullptr);
  EXPECT_EQ(StateOf(c), Statue::MoveOnLine);
  // On reaching slot 1 its own check moves it to the front, where it goes to buy.
  ASSERT_TRUE(RunUntil([&] { return line.CustomerAt(0) == c; }, 5.0f));
  EXPECT_EQ(line.CustomerAt(1), nullptr);
  EXPECT_EQ(StateOf(c), Statue::GoToBuy);
  EXPECT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 5.0f));
}

TEST_F(CustomerLineTest, MarauderModeSendsTheLineToItsRushedPointsWithRushedTimings) {
  Model* model = BuildModel({0.0f, 0.0f}, 3);
  CustomerLine& line = Line(*model);
  std::vector<Customer*> c = FillLine(*model, 2);
  const float normalSpeed = c[0]->Navmesh()->FirstAgentSpeed();

  line.MarauderCustomer = true;
  EXPECT_TRUE(line.MarauderCustomer);
  EXPECT_EQ(StateOf(c[0]), Statue::GoToBuy);
  EXPECT_EQ(StateOf(c[1]), Statue::MoveOnLine);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(c[i]->Navmesh()->Target(), line.customerLineList[i].marauderLinePoint.Get());
    EXPECT_FLOAT_EQ(c[i]->Navmesh()->buyTime, 0.01f);
    EXPECT_FLOAT_EQ(c[i]->Navmesh()->waitTime, 0.0f);
    EXPECT_FLOAT_EQ(c[i]->Money()->throwTime, 0.0f);
    EXPECT_FLOAT_EQ(Agent(c[i])->speed, normalSpeed + 5.0f);
  }
  // A newcomer walks to the rushed point of its slot with the timings it already had.
  Customer* late = Call(*model);
  EXPECT_EQ(late->Navmesh()->Target(), line.customerLineList[2].marauderLinePoint.Get());
  EXPECT_FLOAT_EQ(late->Navmesh()->buyTime, 0.5f);
  EXPECT_FLOAT_EQ(Agent(late)->speed, normalSpeed);

  line.MarauderCustomer = false;
  for (Customer* x : {c[0], c[1], late}) {
    EXPECT_FLOAT_EQ(x->Navmesh()->buyTime, 0.5f);
    EXPECT_FLOAT_EQ(x->Navmesh()->waitTime, 2.0f);
    EXPECT_GT(x->Money()->throwTime, 0.0f);
    EXPECT_FLOAT_EQ(Agent(x)->speed, normalSpeed);
  }
  EXPECT_EQ(c[0]->Navmesh()->Target(), line.customerLineList[0].linePoint.Get());
}

// The model offer may start at any moment of the front customer's sale: before it pays, the
// line sends its customers to the rushed points while the front one's payment is on its way.
// The sale happens once, the buyer walks out, and everyone behind it buys in turn. Three
// garments wait in the box, so the model is dressed again within 0.2 s of each sale.
class CustomerLineOfferDuringSale : public CustomerLineTest,
                                    public ::testing::WithParamInterface<float> {};

TEST_P(CustomerLineOfferDuringSale, TheBuyerLeavesOnceAndTheLineBehindItBuys) {
  Model* model = BuildModel({0.0f, 0.0f}, 3);
  CustomerLine& line = Line(*model);
  std::vector<Customer*> c = FillLine(*model, 3);
  ASSERT_EQ(StateOf(c[0]), Statue::Buying);

  for (int i = 0; i < 3; ++i) Deliver(*model);
  // The sale is scheduled in the frame the front sees the model dressed (it stands idle).
  ASSERT_TRUE(RunUntil([&] { return StateOf(c[0]) == Statue::Idle; }, 2.0f));
  Run(GetParam());
  line.MarauderCustomer = true;

  const bool allGone = RunUntil(
      [&] {
        for (Customer* x : c)
          if (x->gameObject().ActiveSelf()) return false;
        return true;
      },
      30.0f);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(c[i]->gameObject().ActiveSelf())
        << "customer " << i << " still on the floor, state " << static_cast<int>(StateOf(c[i]))
        << ", offer " << GetParam() << " s into the sale";
  EXPECT_TRUE(allGone);
  EXPECT_EQ(model->SoldCount(), 3) << "one garment per buyer";
  EXPECT_EQ(model->moneyBox->MoneyOnPile(), 3 * 25);
  for (int i = 0; i < line.SlotCount(); ++i) EXPECT_EQ(line.CustomerAt(i), nullptr) << i;
}

// From the first frame of the sale to its last: the payment comes 0.5 s after it starts.
INSTANTIATE_TEST_SUITE_P(OfferStarts, CustomerLineOfferDuringSale,
                         ::testing::Values(0.0f, 0.1f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f,
                                           0.48f));

}  // namespace
}  // namespace game
