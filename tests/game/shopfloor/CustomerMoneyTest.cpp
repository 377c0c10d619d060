#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/shopfloor/CustomerCloth.h"
#include "game/shopfloor/CustomerMoney.h"
#include "tests/game/shopfloor/ShopFloorFixture.h"

namespace game {
namespace {

using shopfloortest::Statue;

class CustomerMoneyTest : public shopfloortest::ShopFloor {
 protected:
  // The worth of each piece on the pile, oldest first.
  static std::vector<int> Pile(const MoneyBox& box) {
    std::vector<int> worths;
    for (const MoneyBox::MoneyStruct& m : box.moneyList) worths.push_back(m.value);
    return worths;
  }
};

TEST_F(CustomerMoneyTest, APriceIsThrownInPiecesOfTenAndThenTheBuyerLeaves) {
  struct Case {
    int value;
    std::vector<int> pieces;
  };
  // Tens come first and the remainder last: 41 gives four tens and a 1, while 30 leaves no
  // remainder. A price of 0 throws nothing, yet the buyer still leaves.
  const std::vector<Case> cases = {
      {25, {10, 10, 5}},         {7, {7}}, {10, {10}}, {30, {10, 10, 10}},
      {41, {10, 10, 10, 10, 1}}, {0, {}},
  };
  // Each case builds its model three units further along z, because the earlier models and their
  // piles stay in the world.
  float z = -9.0f;
  for (const Case& k : cases) {
    Model* model = BuildModel({-6.0f, z});
    z += 3.0f;
    Customer* c = Call(*model);
    ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 10.0f));
    Deliver(*model, k.value);
    ASSERT_TRUE(RunUntil([&] { return model->SoldCount() == 1; }, 2.0f)) << k.value;
    EXPECT_EQ(c->Money()->ClothLevel(), k.value);
    // Each piece waits throwTime of game time; the buyer leaves after the last pause.
    const int frames = static_cast<int>(k.pieces.size() * c->Money()->throwTime * 60.0f) + 3;
    // The time allowed grows with the pieces: a price of 25 gets three pauses plus three frames of
    // slack, a price of 0 just the slack.
    ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Escape; }, frames / 60.0f))
        << "value " << k.value;
    // The worths are already on the pile when the buyer leaves, even if the last piece is still in
    // the air.
    EXPECT_EQ(Pile(*model->moneyBox), k.pieces) << "value " << k.value;
    // The pieces fly onto their slots of the pile.
    Run(c->Money()->flyTime + 0.05f);
    for (int i = 0; i < static_cast<int>(k.pieces.size()); ++i) {
      const engine::Transform& piece = model->moneyBox->moneyList[i].money->transform();
      // With the box as parent, the local position can be compared with the slot point of the same
      // index.
      EXPECT_EQ(piece.Parent(), &model->moneyBox->transform());
      EXPECT_LT(glm::distance(piece.LocalPosition(), MoneyBox::SlotPoint(i)), 1e-3f);
    }
  }
}

TEST_F(CustomerMoneyTest, RushedPiecesGoInConsecutiveFrames) {
  Model* model = BuildModel({0.0f, 0.0f});
  Customer* c = Call(*model);
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 10.0f));
  Line(*model).MarauderCustomer = true;
  // The switch sends the customer walking to the rushed point, so it has to arrive and be Buying
  // again before the delivery.
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 5.0f));
  Deliver(*model, 35);
  ASSERT_TRUE(RunUntil([&] { return model->SoldCount() == 1; }, 2.0f));
  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    counts.push_back(model->moneyBox->PieceCount());
    Frames(1);
  }
  // 35 makes 10, 10, 10 and 5. Each count is taken before its frame runs, so the first piece is
  // there in the very frame of the sale, and the last sample shows that no fifth piece follows.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4}));
  EXPECT_EQ(StateOf(c), Statue::Escape);
}

TEST_F(CustomerMoneyTest, NothingLeftToBuyMeansNoPaymentNothingWornAndNoLeaving) {
  Model* model = BuildModel({0.0f, 0.0f});
  Customer* c = Call(*model);
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 10.0f));
  Deliver(*model, 25);
  // Idle is the gap between seeing the dressed model and paying; the cloth has to vanish inside
  // it.
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Idle; }, 2.0f));
  // Someone else takes the cloth before the scheduled payment comes.
  ClothController* taken = model->TakeCloth();
  ASSERT_NE(taken, nullptr);
  // Longer than the normal 0.5 s before payment, so the scheduled payment has come and found
  // nothing to sell.
  Run(1.0f);
  EXPECT_EQ(model->moneyBox->PieceCount(), 0);
  EXPECT_EQ(c->Cloth()->WornPiece(), nullptr);
  EXPECT_EQ(StateOf(c), Statue::Idle);
}

TEST_F(CustomerMoneyTest, ABuyerSwitchedOffBeforeItsPaymentTakesNothing) {
  // A level being left switches its customers off while their sales are still pending: the
  // garment must stay on the model, not vanish with a payment that can never be thrown.
  Model* model = BuildModel({0.0f, 0.0f});
  Customer* c = Call(*model);
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 10.0f));
  Deliver(*model, 25);
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Idle; }, 2.0f));
  c->gameObject().SetActive(false);
  Run(1.0f);
  EXPECT_TRUE(model->CanTakeCloth());
  EXPECT_EQ(model->SoldCount(), 0);
  EXPECT_EQ(model->moneyBox->PieceCount(), 0);
  EXPECT_EQ(c->Cloth()->WornPiece(), nullptr);
}

TEST_F(CustomerMoneyTest, TheBoughtClothIsWornInItsOwnLookAndGoesBackToItsPool) {
  Model* model = BuildModel({0.0f, 0.0f});
  Customer* c = Call(*model);
  ASSERT_TRUE(RunUntil([&] { return StateOf(c) == Statue::Buying; }, 10.0f));
  ClothController* cloth = Deliver(*model, 25, Enums::ClothType::Pant);
  engine::Material* look = cloth->ClothMaterial();
  ASSERT_NE(look, nullptr);
  // Distinct values are set before the sale, so the worn piece can match them only by taking them
  // from this garment.
  look->SetColor("_color1", {0.1f, 0.2f, 0.9f, 1.0f});
  look->SetFloat("_tile", 12.0f);
  ASSERT_TRUE(RunUntil([&] { return model->SoldCount() == 1; }, 2.0f));

  engine::GameObject* worn = c->Cloth()->WornPiece();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->Name(), "ClothPant");
  int shown = 0;
  for (const CustomerCloth::ClothStruct& entry : c->Cloth()->clothList)
    shown += entry.cloth->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  for (engine::MeshRenderer* part : worn->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    EXPECT_EQ(part->DrawMaterial().GetColor("_color1"), glm::vec4(0.1f, 0.2f, 0.9f, 1.0f));
    EXPECT_FLOAT_EQ(part->DrawMaterial().GetFloat("_tile"), 12.0f);
  }
  // The garment went back to its pool, and its reset there does not undress the customer.
  EXPECT_FALSE(cloth->gameObject().ActiveSelf());
  EXPECT_EQ(cloth->transform().Parent(),
            &pools->GetObjectPool(Pools::Types::Pant)->Holder()->transform());
  // Changing the garment's material again shows that the worn parts keep their own values and do
  // not share it.
  look->SetColor("_color1", glm::vec4(1.0f));
  for (engine::MeshRenderer* part : worn->GetComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_EQ(part->DrawMaterial().GetColor("_color1"), glm::vec4(0.1f, 0.2f, 0.9f, 1.0f));

  // Back from the pool, the customer arrives wearing none of the shop's clothes.
  ASSERT_TRUE(RunUntil([&] { return !c->gameObject().ActiveSelf(); }, 20.0f));
  c->gameObject().SetActive(true);
  EXPECT_EQ(c->Cloth()->WornPiece(), nullptr);
}

}  // namespace
}  // namespace game
