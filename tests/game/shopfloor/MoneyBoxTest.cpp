#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/core/PoolManager.h"
#include "game/prefabs/MoneyBoxPrefab.h"
#include "game/prefabs/MoneyNotePrefab.h"
#include "game/shopfloor/MoneyBox.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
  return glm::length(a - b) < eps;
}

// A money box built by its prefab, turned and off the origin, beside a pool of a few notes (it
// grows when more are needed).
struct PileFixture {
  engine::World world;
  engine::FrameLoop loop{world};
  PoolManager* pools = nullptr;

  PileFixture() {
    engine::LifecycleBatch batch;
    pools = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    MoneyNotePrefab::AddPool(pools->pools, 4);
  }

  MoneyBox* Build(int pieces = 0) {
    MoneyBoxPrefab::Config config;
    config.pieces = pieces;
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = MoneyBoxPrefab::Build(config, Placed{"MoneyBox", {2.0f, 1.0f}, 30.0f}, nullptr);
    }
    loop.RunFrame(kFrame);
    return root->GetComponent<MoneyBox>();
  }

  engine::GameObject* Note() { return pools->Spawn(Pools::Types::Money); }
};

// 800 slots, 100 layers of a 2 x 4 block rising 0.2 a layer, filled row by row, then column.
TEST(MoneyBox, LaysOutEightHundredSlotsLayerByLayer) {
  PileFixture f;
  MoneyBox* box = f.Build();
  ASSERT_EQ(box->moneyPoint.size(), 800u);
  struct Slot {
    int index;
    glm::vec3 point;
  };
  const std::vector<Slot> slots = {
      {0, {-0.25f, 0.05f, -0.5f}}, {1, {-0.25f, 0.05f, 0.0f}},   {3, {-0.25f, 0.05f, 1.0f}},
      {4, {0.25f, 0.05f, -0.5f}},  {7, {0.25f, 0.05f, 1.0f}},    {8, {-0.25f, 0.25f, -0.5f}},
      {13, {0.25f, 0.25f, 0.0f}},  {799, {0.25f, 19.85f, 1.0f}},
  };
  for (const Slot& s : slots) {
    EXPECT_TRUE(Near(box->moneyPoint[s.index], s.point)) << s.index;
    EXPECT_TRUE(Near(MoneyBox::SlotPoint(s.index), s.point)) << s.index;
  }
}

// The point of the newest piece: slot 0 on an empty pile, slot n − 1 for n pieces, and the top
// slot for a pile beyond its 800.
TEST(MoneyBox, PointsAtTheSlotOfTheNewestPiece) {
  PileFixture f;
  MoneyBox* box = f.Build();
  EXPECT_TRUE(Near(box->GetPoint(), box->moneyPoint[0]));
  const std::vector<int> counts = {1, 2, 9, 800, 801, 803};
  int added = 0;
  for (const int count : counts) {
    for (; added < count; ++added) box->AddNewMoney(nullptr, 1);
    const std::size_t slot = std::min<std::size_t>(static_cast<std::size_t>(count), 800) - 1;
    EXPECT_TRUE(Near(box->GetPoint(), box->moneyPoint[slot])) << count;
  }
}

// Collecting takes the newest piece first until the pile is empty, then answers {none, 0}.
TEST(MoneyBox, CollectingTakesTheNewestPieceFirstAndEmptiesThePile) {
  PileFixture f;
  MoneyBox* box = f.Build();
  EXPECT_EQ(box->RemoveMoney().value, 0);  // an empty pile
  std::vector<engine::GameObject*> notes;
  for (const int worth : {10, 10, 5}) {
    notes.push_back(f.Note());
    box->AddNewMoney(notes.back(), worth);
  }
  EXPECT_EQ(box->MoneyOnPile(), 25);

  std::vector<int> worths;
  int collected = 0;
  for (MoneyBox::MoneyStruct piece = box->RemoveMoney(); piece.value > 0;
       piece = box->RemoveMoney()) {
    EXPECT_EQ(piece.money.Get(), notes[notes.size() - 1 - worths.size()]);
    worths.push_back(piece.value);
    collected += piece.value;
  }
  EXPECT_EQ(worths, (std::vector<int>{5, 10, 10}));
  EXPECT_EQ(collected, 25);
  EXPECT_EQ(box->PieceCount(), 0);
  EXPECT_EQ(box->MoneyOnPile(), 0);
  const MoneyBox::MoneyStruct none = box->RemoveMoney();
  EXPECT_FALSE(none.money);
  EXPECT_EQ(none.value, 0);
}

// A level's configured pieces are pooled notes of 10 lying on their slots once the box runs;
// the debugging fill lays 500 more on top (the pool grows as it must).
TEST(MoneyBox, ConfiguredPiecesAndTheDebugFillArePooledNotesOnTheirSlots) {
  PileFixture f;
  MoneyBox* box = f.Build(9);
  ASSERT_EQ(box->PieceCount(), 9);
  EXPECT_EQ(box->MoneyOnPile(), 90);
  for (int i = 0; i < 9; ++i) {
    engine::GameObject* note = box->moneyList[i].money.Get();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->ActiveInHierarchy());
    EXPECT_EQ(note->transform().Parent(), &box->transform());
    EXPECT_TRUE(Near(note->transform().LocalPosition(), MoneyBox::SlotPoint(i))) << i;
  }

  box->AddNewMoney500();
  EXPECT_EQ(box->PieceCount(), 509);
  EXPECT_EQ(box->MoneyOnPile(), 5090);
  EXPECT_TRUE(
      Near(box->moneyList.back().money->transform().LocalPosition(), MoneyBox::SlotPoint(508)));
}

// Without a pool (a bare test scene) the configured pieces are skipped, not faked.
TEST(MoneyBox, WithoutAMoneyPoolThePileStartsEmpty) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* root = nullptr;
  {
    engine::LifecycleBatch batch;
    MoneyBoxPrefab::Config config;
    config.pieces = 3;
    root = MoneyBoxPrefab::Build(config, Placed{"MoneyBox"}, nullptr);
  }
  loop.RunFrame(kFrame);
  EXPECT_EQ(root->GetComponent<MoneyBox>()->PieceCount(), 0);
}

}  // namespace
}  // namespace game
