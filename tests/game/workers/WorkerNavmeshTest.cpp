// The hired worker's carrying loop on a small floor: choosing a machine and a model, picking
// up until the stack is full or the box is empty, walking, dropping last in, first out.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/core/EventBus.h"
#include "game/player/PlayerStackController.h"
#include "tests/game/workers/WorkerFloorFixture.h"

namespace game {
namespace {

using workertest::Statue;

class WorkerNavmeshTest : public workertest::WorkerFloor {
 protected:
  // The game times at which the stack grew, while `seconds` of frames run.
  std::vector<double> PickUpTimes(Worker* w, float seconds) {
    std::vector<double> times;
    int seen = Stack(w).StackCount();
    for (int i = 0; i < static_cast<int>(seconds / workertest::kFrame); ++i) {
      Frames(1);
      if (Stack(w).StackCount() > seen) times.push_back(world.TimeData().time);
      seen = Stack(w).StackCount();
    }
    return times;
  }
};

// Capacity 3: from a box of 5 it takes 3, 0.1 s apart, and leaves for a model; from a box of
// 2 it takes both and, not full, goes to the next machine with clothes instead of a model.
struct TakeCase {
  int inFirstBox;
  int carried;
  int leftInBox;
  Statue next;
};
class WorkerTakeTest : public WorkerNavmeshTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(WorkerTakeTest, ItTakesUntilTheStackIsFullOrTheBoxIsEmpty) {
  const TakeCase c = GetParam();
  SewingMachine* first = BuildMachine({-4.0f, 4.0f}, 0);
  SewingMachine* second = BuildMachine({6.0f, 4.0f}, 1);
  BuildModel({0.0f, -8.0f});
  Run(0.6f);  // the customer manager takes the model as one to serve
  Fill(*first->GetClothBox(), c.inFirstBox);
  Fill(*second->GetClothBox(), 4);
  // Standing by the first box, nearer to it than to the second.
  const glm::vec3 box = first->GetClothBox()->transform().Position();
  Worker* w = BuildWorker({box.x, box.z - 1.0f}, 3);
  ASSERT_TRUE(RunUntil([&] { return StateOf(w) == Statue::TakingCloth; }, 2.0f));
  EXPECT_EQ(Walk(w).CurrentSewingMachine(), first) << "the nearer machine is chosen";
  const std::vector<double> times = PickUpTimes(w, 1.0f);
  EXPECT_EQ(Stack(w).StackCount(), c.carried);
  EXPECT_EQ(first->GetClothBox()->ClothCount(), c.leftInBox);
  for (std::size_t i = 1; i < times.size(); ++i)
    EXPECT_NEAR(times[i] - times[i - 1], 0.1, 0.02) << "picked up 0.1 s apart";
  EXPECT_EQ(StateOf(w), c.next);
  if (c.next == Statue::GoToTakeCloth) {
    EXPECT_EQ(Walk(w).CurrentSewingMachine(), second);
  }
  EXPECT_TRUE(w->Animator()->GetBool(WorkerNavmesh::kHoldingId));
  EXPECT_TRUE(w->Animator()->GetBool(WorkerNavmesh::kMoveId)) << "walking on";
}

INSTANTIATE_TEST_SUITE_P(Boxes, WorkerTakeTest,
                         ::testing::Values(TakeCase{5, 3, 2, Statue::GoToGiveCloth},
                                           TakeCase{2, 2, 0, Statue::GoToTakeCloth}));

// The avatar empties the box the worker walks to: it turns back to Idle before it arrives.
TEST_F(WorkerNavmeshTest, ABoxEmptiedWhileItWalksSendsItBackToIdle) {
  SewingMachine* machine = BuildMachine({-6.0f, 6.0f});
  Fill(*machine->GetClothBox(), 2);
  Worker* w = BuildWorker({6.0f, -6.0f});
  ASSERT_TRUE(RunUntil([&] { return StateOf(w) == Statue::GoToTakeCloth; }, 1.0f));
  Run(0.5f);
  ASSERT_EQ(StateOf(w), Statue::GoToTakeCloth);
  while (machine->GetClothBox()->RemoveCloth()) {
  }
  Frames(1);
  EXPECT_EQ(StateOf(w), Statue::Idle);
  const glm::vec3 box = machine->GetClothBox()->transform().Position();
  EXPECT_GT(glm::distance(w->transform().Position(), box), 5.0f) << "it never got there";
  Frames(1);
  EXPECT_TRUE(Agent(w)->IsStopped());
  EXPECT_FALSE(w->Animator()->GetBool(WorkerNavmesh::kMoveId));
}

// A full worker with no model to serve waits in Idle, holding what it has; a model that opens
// sends it there.
TEST_F(WorkerNavmeshTest, AFullWorkerWithNoModelWaitsInIdle) {
  SewingMachine* machine = BuildMachine({-4.0f, 4.0f});
  Fill(*machine->GetClothBox(), 3);
  const glm::vec3 box = machine->GetClothBox()->transform().Position();
  Worker* w = BuildWorker({box.x, box.z - 1.0f}, 3);
  ASSERT_TRUE(RunUntil([&] { return Stack(w).IsClothStackFull(); }, 3.0f));
  Run(2.0f);
  EXPECT_EQ(StateOf(w), Statue::Idle);
  EXPECT_EQ(Stack(w).StackCount(), 3);
  EXPECT_TRUE(Agent(w)->IsStopped());
  // A model bought now joins the ones served, as its pad announces it.
  EventManager::Get<UnlockModel>().Execute(BuildModel({4.0f, -6.0f}));
  EXPECT_TRUE(RunUntil([&] { return StateOf(w) == Statue::GoToGiveCloth; }, 1.0f));
}

// Dropped last in, first out, 0.1 s apart; each lands one step further along the box's step
// vector, and the stack's slots are free again.
TEST_F(WorkerNavmeshTest, ClothesAreDroppedInReverseOrderOneStepApart) {
  SewingMachine* machine = BuildMachine({-4.0f, 4.0f});
  Model* model = BuildModel({2.0f, -4.0f});
  Run(0.6f);
  // The mannequin wears something already, so what lands stays in the box.
  ClothBox* into = model->GetClothBox();
  Fill(*into, 1);
  into->WearModel();
  ASSERT_EQ(into->ClothCount(), 0);
  const std::vector<ClothController*> sewn = Fill(*machine->GetClothBox(), 3);
  const glm::vec3 box = machine->GetClothBox()->transform().Position();
  Worker* w = BuildWorker({box.x, box.z - 1.0f}, 3);
  ASSERT_TRUE(RunUntil([&] { return StateOf(w) == Statue::GivingCloth; }, 30.0f));
  std::vector<double> dropped;
  int count = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (into->ClothCount() > count) dropped.push_back(world.TimeData().time);
        count = into->ClothCount();
        return count == 3;
      },
      2.0f));
  for (std::size_t i = 1; i < dropped.size(); ++i)
    EXPECT_NEAR(dropped[i] - dropped[i - 1], 0.1, 0.02);
  // Taken newest first (3, 2, 1), so dropped 1, 2, 3: the box holds them as the machine did.
  ASSERT_EQ(into->clothList.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(into->clothList[i].Get(), sewn[i]) << i;
  Run(1.0f);  // the flights land
  for (std::size_t i = 0; i < 3; ++i) {
    const glm::vec3 rest = into->increaseV * static_cast<float>(i + 1);
    EXPECT_LT(glm::distance(sewn[i]->transform().LocalPosition(), rest), 1e-3f) << i;
  }
  EXPECT_TRUE(Stack(w).IsClothStackEmpty());
  for (const auto& slot : Stack(w).clothList)
    EXPECT_FALSE(PlayerStackController::SlotRenderer(slot.Get())->Enabled());
  EXPECT_EQ(Stack(w).DeliveredCount(), 3);
  EXPECT_FALSE(w->Animator()->GetBool(WorkerNavmesh::kHoldingId));
  EXPECT_EQ(StateOf(w), Statue::Idle);
}

// Two machines with clothes at the same distance: the earlier one in the registry wins.
TEST_F(WorkerNavmeshTest, AtTheSameDistanceTheEarlierMachineWins) {
  SewingMachine* first = BuildMachine({-5.0f, 4.0f}, 0);
  SewingMachine* second = BuildMachine({5.0f, 4.0f}, 1);
  Fill(*first->GetClothBox(), 1);
  Fill(*second->GetClothBox(), 1);
  Worker* w = BuildWorker({0.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(Walk(w).CurrentSewingMachine(), first);
  EXPECT_EQ(Walk(w).ChooseSewingMachine(), first);
}

// A speed value of 6 walks at 3 units per second, whatever the game speed does to the frame.
TEST_F(WorkerNavmeshTest, ASpeedValueOfSixWalksThreeUnitsASecond) {
  SewingMachine* machine = BuildMachine({-8.0f, 8.0f});
  Fill(*machine->GetClothBox(), 1);
  Worker* w = BuildWorker({8.0f, -6.0f}, 3, 6.0f);
  EXPECT_FLOAT_EQ(Agent(w)->speed, 3.0f);
  ASSERT_TRUE(RunUntil([&] { return StateOf(w) == Statue::GoToTakeCloth; }, 1.0f));
  Run(1.5f);  // up to speed
  const glm::vec3 from = w->transform().Position();
  const double t0 = world.TimeData().time;
  Run(2.0f);
  const double walked = glm::distance(w->transform().Position(), from);
  EXPECT_NEAR(walked / (world.TimeData().time - t0), 3.0, 0.15);
}

}  // namespace
}  // namespace game
