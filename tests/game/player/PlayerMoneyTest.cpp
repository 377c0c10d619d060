// The avatar's wallet on a small floor (testsupport::PadFloor): pads, a pile and rollers ahead
// of the avatar, which walks onto them by the gamepad stick through the HUD's joystick.
//
//          pad / pile / roller centred at (0, 3)
//          avatar (0, 0), facing it
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/prefabs/MoneyBoxPrefab.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/production/RollerController.h"
#include "game/shopfloor/MoneyBox.h"
#include "support/PadFloor.h"

namespace {

using namespace game;
using Enums::ObjectName;
using Enums::UnlockType;

// The floor is a separate base class so that the parameterised fixtures below can share it with
// this one.
class PlayerMoneyTest : public ::testing::Test, public testsupport::PadFloor {
 protected:
  // What the pad took at each payment while `seconds` passed.
  std::vector<int> PaymentsWhileStanding(UnlockPlace& pad, float seconds) {
    std::vector<int> paid;
    int cost = pad.GetCost();
    // Payments are seen as drops in the pad's cost between two callbacks: a fall from 100 to 90 is
    // recorded as 10.
    Stand(seconds, [&] {
      if (pad.GetCost() != cost) paid.push_back(cost - pad.GetCost());
      cost = pad.GetCost();
    });
    return paid;
  }

  // The avatar's body inside the pad's square (2 x 2 about its centre).
  bool OverlapsPad(const UnlockPlace& pad) const {
    const glm::vec3 d = avatar->transform().Position() - pad.transform().Position();
    // Half the pad's side plus the avatar's radius, tested on each axis separately. The comparison
    // is strict, so merely touching the edge counts as off the pad.
    const float reach = 1.0f + PlayerPrefab::kRadius;
    return std::abs(d.x) < reach && std::abs(d.z) < reach;
  }

  RollerController* AddRoller(bool isFree) {
    // Empty when the level opens: its refill (50) is due.
    saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller1, 0.0);
    RollerPrefab::Config config;
    config.objectName = ObjectName::Roller1;
    config.roller.ropeColorType = Pools::RopeColorType::Blue;
    config.roller.isFree = isFree;
    engine::GameObject* root = nullptr;
    {
      // The inner block ends the batch before RunFor starts stepping the level.
      engine::LifecycleBatch batch;
      root = RollerPrefab::Build(config, {"Roller", {0.0f, 3.6f}}, &level->transform());
    }
    RunFor(1.5f);
    return root->GetComponent<RollerController>();
  }
};

// The step starts at 10 and grows by 5. After 10, 15, 20 and 25 the pad has taken 70 of its 100,
// and the fifth payment of 30 is exactly what is left.
TEST_F(PlayerMoneyTest, APadIsPaidInGrowingStepsAndTheLastStepIsTheRemainder) {
  AddAvatar();
  SetMoney(1000);
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model1, {0.0f, 3.0f});
  ASSERT_EQ(pad->GetCost(), 100);

  WalkOntoPadAhead();
  // The avatar must first stand for the unlock wait. The extra second leaves time for all five
  // payments.
  EXPECT_EQ(PaymentsWhileStanding(*pad, kUnlockWait + 1.0f),
            (std::vector<int>{10, 15, 20, 25, 30}));
  EXPECT_EQ(Money(), 900);
  EXPECT_EQ(saves->GetUnlockPlaceStatueByUpgradeType(UnlockType::Model, ObjectName::Model1), 1);
  EXPECT_FALSE(wallet->IsGivingMoney());
  // Once the pad is paid off, the grown step must fall back, or the next pad would begin with a
  // large payment.
  EXPECT_EQ(wallet->moneyBoxValue, PlayerMoneyController::kFirstStep);
  EXPECT_EQ(Felt(engine::HapticKind::MediumImpact), 5);  // a light piece thrown each time
}

// One case in which a pad must take nothing: what it still costs, and what the avatar owns.
struct Refusal {
  const char* name;
  int remaining;
  int balance;
};

// GoogleTest picks this up by overload and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* out) {
  *out << r.name;
}

class PlayerMoneyRefusalTest : public ::testing::TestWithParam<Refusal>,
                               public testsupport::PadFloor {};

// Two conditions must both hold before a pad takes money. With 15 left and a balance of 12, the
// first step of 10 is affordable but the remainder is not. With 3 left and a balance of 5, the
// remainder is affordable but the step is not.
TEST_P(PlayerMoneyRefusalTest, NothingIsPaidThatTheBalanceCannotCover) {
  saves->SetUnlockCost(UnlockType::Model, ObjectName::Model1, GetParam().remaining);
  AddAvatar();
  SetMoney(GetParam().balance);
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model1, {0.0f, 3.0f});
  ASSERT_EQ(pad->GetCost(), GetParam().remaining);

  WalkOntoPadAhead();
  // Three times the wait, so a payment that merely came late would still be caught.
  Stand(kUnlockWait * 3);
  EXPECT_EQ(pad->GetCost(), GetParam().remaining);
  EXPECT_EQ(Money(), GetParam().balance);
  EXPECT_FALSE(wallet->IsGivingMoney());
}

// The names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Refusals, PlayerMoneyRefusalTest,
                         ::testing::Values(Refusal{"TheRemainderAboveTheBalance", 15, 12},
                                           Refusal{"TheBalanceBelowTheStep", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMoneyTest, LeavingAPadResetsTheStepAndComingBackWaitsAgain) {
  AddAvatar();
  SetMoney(1000);
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model2, {0.0f, 3.0f});
  const auto onPad = [&] { return OverlapsPad(*pad); };
  WalkOntoPadAhead();
  ASSERT_TRUE(onPad());
  while (pad->GetCost() > 200 - 25) Stand(kFrame);  // 10 and 15 paid
  WalkBackToOrigin();
  ASSERT_FALSE(onPad());
  EXPECT_LT(pad->GetCost(), 200);  // the chain pays on until the avatar is off
  EXPECT_EQ(wallet->moneyBoxValue, 10);
  // The waiting time has to go back to zero as well, or the return below would be paid too early.
  EXPECT_EQ(wallet->WaitedTime(), 0.0f);
  EXPECT_FALSE(wallet->IsGivingMoney());

  // Back on: the first payment, 10 again, comes UnlockWait after stepping in.
  float inside = 0.0f;
  std::vector<int> paid;
  int cost = pad->GetCost();
  // Allows half a second to walk back, then the full wait and a small margin for the first payment
  // to appear.
  Walk({0.0f, 1.0f}, 0.5f + kUnlockWait + 0.05f, [&] {
    if (onPad()) inside += kFrame;
    if (pad->GetCost() != cost && paid.empty()) {
      // The tolerance absorbs rounding from adding up many frame times.
      EXPECT_GE(inside, kUnlockWait - 0.001f) << "paid before the wait was over";
    }
    if (pad->GetCost() != cost) paid.push_back(cost - pad->GetCost());
    cost = pad->GetCost();
    // Keeps the stick forward until the avatar has been inside for 0.2 s, then lets go, so that it
    // stops on the pad instead of walking across it during the wait.
    input().SetGamepadLeftStick(inside > 0.2f ? glm::vec2(0.0f) : glm::vec2(0.0f, 1.0f));
  });
  ASSERT_FALSE(paid.empty());
  EXPECT_EQ(paid[0], 10);
}

// The last step takes only what is left, as on the pads: nothing is charged for nothing, the
// refill ends at 0 and the saved spool is full, never fuller. A free roller's step is cut the
// same way.
TEST_F(PlayerMoneyTest, ARollerWithLessLeftThanAStepTakesOnlyWhatIsLeft) {
  struct Case {
    bool isFree;
    int left;  // the saved refill still to pay, of 50
    int charged;
  };
  AddAvatar();
  for (const Case c : {Case{false, 3, 3}, Case{false, 15, 15}, Case{true, 5, 0}}) {
    SCOPED_TRACE(std::to_string(c.left) + (c.isFree ? " free" : ""));
    SetMoney(500);
    saves->ObjectTypeSplineCostByObjectType(ObjectName::Roller1, 0.0f, c.left);
    RollerController* roller = AddRoller(c.isFree);
    ASSERT_EQ(roller->RefillValue(), c.left);
    Walk({0.0f, 1.0f}, 0.6f);
    Stand(1.0f);
    EXPECT_EQ(Money(), 500 - c.charged);
    EXPECT_EQ(roller->RefillValue(), 0);
    EXPECT_EQ(roller->Clip(), 1.0f);
    const auto& saved = saves->state.inLevelSaves.objectTypeSplineFillEntry;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].splineCLip, 1.0);
    EXPECT_EQ(saved[0].cost, 0);
    Walk({0.0f, -1.0f}, 0.6f);
    engine::DestroyImmediate(&roller->gameObject());
    saves->state.inLevelSaves = {};
  }
}

// Roller payments stay at 10 each and do not grow as they do on a pad.
TEST_F(PlayerMoneyTest, ARollerIsPaidEveryFourPaymentIntervalsUntilTheAvatarLeaves) {
  AddAvatar();
  SetMoney(500);
  RollerController* roller = AddRoller(false);
  ASSERT_EQ(roller->RefillValue(), 50);
  std::vector<int> refills;
  Walk({0.0f, 1.0f}, 0.6f, [&] {
    // The first call records the starting 50, and later calls add a value only when it has
    // changed.
    if (refills.empty() || roller->RefillValue() != refills.back())
      refills.push_back(roller->RefillValue());
  });
  // 4 x spendMoneyTime = 0.4 s between two payments of 10.
  Stand(0.85f, [&] {
    if (roller->RefillValue() != refills.back()) refills.push_back(roller->RefillValue());
  });
  EXPECT_EQ(refills, (std::vector<int>{50, 40, 30, 20}));
  Walk({0.0f, -1.0f}, 0.6f);
  // Read after the avatar has walked off, so a payment made on the way out is not mistaken for one
  // made after leaving.
  const int left = roller->RefillValue();
  Stand(1.0f);
  EXPECT_EQ(roller->RefillValue(), left);  // leaving cancelled the next payment
  // Whatever the refill lost must have come out of the balance, one for one.
  EXPECT_EQ(Money(), 500 - (50 - left));
}

// The second of standing would be long enough for two more payments at 0.4 s apart, yet the refill
// drops just once, from 50 to 40, and the balance stays at 500.
TEST_F(PlayerMoneyTest, AnEmptyFreeRollerTakesOneFreeStepPerEntry) {
  AddAvatar();
  SetMoney(500);
  RollerController* roller = AddRoller(true);
  ASSERT_EQ(roller->RefillValue(), 50);
  Walk({0.0f, 1.0f}, 0.6f);
  Stand(1.0f);
  EXPECT_EQ(roller->RefillValue(), 40);
  EXPECT_EQ(Money(), 500);
}

// The record the avatar starts from, and the money it then has.
struct StartRecord {
  const char* name;
  bool tutorialPassed;
  int money;
  bool machinePadPartPaid;
  bool firstMachineOpen;
  int levelCounter;
  int expected;
};

void PrintTo(const StartRecord& record, std::ostream* out) {
  *out << record.name;
}

class PlayerMoneyStartTest : public ::testing::TestWithParam<StartRecord>,
                             public testsupport::PadFloor {};

TEST_P(PlayerMoneyStartTest, OnlyAFreshGameGetsTheStartMoneyAndOnlyOnce) {
  const StartRecord& r = GetParam();
  saves->state.isTutorialPassed = r.tutorialPassed;
  saves->state.levelCounter = r.levelCounter;
  if (r.machinePadPartPaid)
    saves->SetUnlockCost(UnlockType::SewingMachine, ObjectName::SewingMachine1, 40);
  if (r.firstMachineOpen)
    saves->UnlockPlaceByUnlockType(UnlockType::SewingMachine, ObjectName::SewingMachine1);
  saves->SaveMoney(r.money);
  AddAvatar();
  EXPECT_EQ(Money(), r.expected);
  EXPECT_EQ(wallet->Money(), r.expected);
  // Loaded again (a restart): what the player had stays.
  saves->Load();
  engine::DestroyImmediate(avatar);
  AddAvatar();
  EXPECT_EQ(Money(), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PlayerMoneyStartTest,
    ::testing::Values(
        StartRecord{"a fresh game", false, 0, false, false, 0, testsupport::PadFloor::kStartMoney},
        StartRecord{"the start money still held", false, 100, false, false, 0, 100},
        StartRecord{"spent on the first pad, part-paid", false, 0, true, false, 0, 0},
        StartRecord{"some of it spent on the first pad", false, 60, true, false, 0, 60},
        StartRecord{"the first machine bought", false, 0, false, true, 0, 0},
        StartRecord{"after the tutorial", true, 777, false, true, 0, 777},
        StartRecord{"a later level, penniless", true, 0, false, false, 2, 0}));

TEST_F(PlayerMoneyTest, MoneyIsCollectedPieceByPieceAndSavedAtOnce) {
  AddAvatar();
  SetMoney(0);
  MoneyBoxPrefab::Config config;
  // Each piece is worth 10, which makes the pile of 30 checked below.
  config.pieces = 3;
  engine::GameObject* root = nullptr;
  {
    engine::LifecycleBatch batch;
    root = MoneyBoxPrefab::Build(config, {"MoneyBox", {0.0f, 3.0f}}, &level->transform());
  }
  RunFor(kFrame);
  MoneyBox* pile = root->GetComponent<MoneyBox>();
  ASSERT_EQ(pile->MoneyOnPile(), 30);
  // Taken after the setup, so that only writes made during collection count. The check below
  // allows more than three, since it sets just a lower limit.
  const auto writes = saves->Writer()->CommittedCount();

  Walk({0.0f, 1.0f}, 0.5f);
  Stand(1.0f);
  EXPECT_EQ(pile->PieceCount(), 0);
  EXPECT_EQ(Money(), 30);
  EXPECT_EQ(Felt(engine::HapticKind::MediumImpact), 3);
  EXPECT_GE(saves->Writer()->CommittedCount(), writes + 3);  // each piece saved as it lands

  // New money landing on the pile is collected by itself while the avatar stays.
  pile->AddNewMoney(nullptr, 25);
  Stand(0.5f);
  // The 30 already collected plus the new 25.
  EXPECT_EQ(Money(), 55);
}

// The amount is added in one go, without a pile or a walk, and both readings of the balance must
// show 40 + 500.
TEST_F(PlayerMoneyTest, TakeMoneyOnceAddsAndSaves) {
  AddAvatar();
  SetMoney(40);
  wallet->TakeMoneyOnce(500);
  EXPECT_EQ(Money(), 540);
  EXPECT_EQ(wallet->Money(), 540);
}

}  // namespace
