// Unlock pads on a small floor (testsupport::PadFloor): a pad centred 3 ahead of the avatar,
// which walks onto it by the gamepad stick; the advertising network is the test double.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"
#include "support/PadFloor.h"

namespace {

using namespace game;
using Enums::ObjectName;
using Enums::UnlockType;

// An object of type T as what a pad opens.
template <typename T>
engine::Prefab Holding(const char* name) {
  // The lambda keeps a copy of the pointer, not of the text, so name must outlive the prefab; the
  // callers in this file pass string literals. The new object is created under the transform it is
  // given, and the tests later find it as the pad's child 0.
  return [name](engine::Transform* parent) {
    engine::GameObject* inside = engine::GameObject::Create(name, parent);
    inside->AddComponent<T>();
    return inside;
  };
}

// Adds to the floor a record of the models and machines announced on the event bus, so a test can
// count openings as well as see them. It does not derive from a gtest class, which lets the plain
// suite and the parameterised ones mix it in beside Test or TestWithParam.
class UnlockPlaceFloor : public testsupport::PadFloor {
 public:
  UnlockPlaceFloor() {
    // The lambdas capture this, and this is also passed as the owner, the key by which the
    // destructor finds the listeners again.
    EventManager::Get<UnlockModel>().AddListener(engine::Delegate<Model*>::Callable(
        [this](Model* model) { unlockedModels.push_back(model); }, this));
    EventManager::Get<UnlockSewing>().AddListener(engine::Delegate<SewingMachine*>::Callable(
        [this](SewingMachine* machine) { unlockedMachines.push_back(machine); }, this));
  }
  ~UnlockPlaceFloor() {
    // Removal goes by owner, so an empty callable is enough here. Without it the bus would keep
    // lambdas that push into the vectors of a destroyed fixture.
    EventManager::Get<UnlockModel>().RemoveListener(engine::Delegate<Model*>::Callable({}, this));
    EventManager::Get<UnlockSewing>().RemoveListener(
        engine::Delegate<SewingMachine*>::Callable({}, this));
  }

  // Open means three things at once: child 0, the unlocked object, is active; child 1 is hidden;
  // and the trigger collider is off, so the avatar can no longer set the pad going. It relies on
  // the pad having both children, in that order, and a collider.
  static bool Opened(const UnlockPlace& pad) {
    const engine::Transform& t = pad.transform();
    const engine::Collider* trigger = pad.gameObject().GetComponent<engine::Collider>();
    return t.GetChild(0)->gameObject().ActiveSelf() && !t.GetChild(1)->gameObject().ActiveSelf() &&
           !trigger->Enabled();
  }
  static std::string Text(const UnlockPlace& pad) { return pad.valueTxt.Get()->text; }
  bool AvatarFree() const { return Player::Instance()->PlayerJoystickMovement()->canMove(); }

  std::vector<Model*> unlockedModels;
  std::vector<SewingMachine*> unlockedMachines;
};

class UnlockPlaceTest : public ::testing::Test, public UnlockPlaceFloor {};

TEST_F(UnlockPlaceTest, APartPaidPadReloadsWithItsRemainingPriceAndRing) {
  // Model2 costs 200 on this floor. Paying 50 leaves 150, and the ring shows the unpaid share: 360
  // * 150 / 200 = 270 degrees. TotalValue stays at the full 200, since it is what the share is
  // measured against.
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model2, {0.0f, 3.0f});
  ASSERT_EQ(pad->GetCost(), 200);
  EXPECT_EQ(pad->Arc(), 360.0f);
  pad->ChangeValue(50);
  EXPECT_EQ(saves->GetUnlockPlaceCostByUpgradeType(UnlockType::Model, ObjectName::Model2), 150);
  engine::Destroy(&pad->gameObject());
  // A frame lets the destruction take effect before a second pad is set at the same spot. The new
  // pad can then know of the payment through the saves alone.
  RunFor(kFrame);

  UnlockPlace* again = AddPad(UnlockType::Model, ObjectName::Model2, {0.0f, 3.0f});
  EXPECT_EQ(again->GetCost(), 150);
  EXPECT_EQ(again->TotalValue(), 200);
  EXPECT_EQ(again->Arc(), 270.0f);
  EXPECT_EQ(Text(*again), "150");
  EXPECT_FALSE(Opened(*again));
}

// A remaining price as found in the saves, and the cost the pad should start with when it reads
// it.
struct SavedRemaining {
  int saved;
  int cost;
};

// gtest finds this by argument-dependent lookup and uses it to describe the parameter; without it
// a plain struct is printed as raw bytes.
void PrintTo(const SavedRemaining& s, std::ostream* out) {
  *out << "saved " << s.saved;
}

class UnlockPlaceRestoreTest : public ::testing::TestWithParam<SavedRemaining>,
                               public UnlockPlaceFloor {};

TEST_P(UnlockPlaceRestoreTest, ASavedRemainingPriceOutsideZeroToThePriceIsClamped) {
  // The price goes into the saves before the pad is added, because the pad reads it as it is set
  // up; the log capture has to be running by then too.
  saves->SetUnlockCost(UnlockType::Model, ObjectName::Model2, GetParam().saved);
  engine::LogCapture log;
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model2, {0.0f, 3.0f});
  EXPECT_EQ(pad->GetCost(), GetParam().cost);
  EXPECT_TRUE(pad->CanGiveMoney());
  // A saved 0 also gives the full 200, but 0 lies inside the range, so no message is expected for
  // it. -5 and 500 give 200 with a message, and 1 is kept as it is.
  const bool outside = GetParam().saved < 0 || GetParam().saved > 200;
  // Comparing with outside checks both directions: the message must appear for -5 and 500 and must
  // be missing for 0 and 1.
  EXPECT_EQ(log.ContainsFragment("saved remaining price " + std::to_string(GetParam().saved) +
                                 " is outside 0 … 200"),
            outside);
}

INSTANTIATE_TEST_SUITE_P(Saved, UnlockPlaceRestoreTest,
                         ::testing::Values(SavedRemaining{-5, 200}, SavedRemaining{500, 200},
                                           SavedRemaining{0, 200}, SavedRemaining{1, 1}));

// One sort of pad: its type and object name, the prefab it opens, and a name that serves both the
// failure output and the test's own name.
struct Kind {
  const char* name;
  UnlockType type;
  ObjectName object;
  engine::Prefab opens;
};

void PrintTo(const Kind& k, std::ostream* out) {
  *out << k.name;
}

class UnlockPlaceKindTest : public ::testing::TestWithParam<Kind>, public UnlockPlaceFloor {};

TEST_P(UnlockPlaceKindTest, ASavedUnlockOpensAtLoadWithoutAnEventOrAStageStep) {
  // False for the SewingMachine2 case alone. A machine paid for before the tutorial is passed
  // moves the tutorial on, so this case would show a tutorial step wrongly taken at load; the
  // others run with the tutorial passed.
  saves->state.isTutorialPassed = GetParam().type != UnlockType::SewingMachine ||
                                  GetParam().object != ObjectName::SewingMachine2;
  saves->UnlockPlaceByUnlockType(GetParam().type, GetParam().object);
  UnlockPlace* pad =
      AddPad(GetParam().type, GetParam().object, {0.0f, 3.0f}, false, GetParam().opens);
  // Runs a little past the scale-in, so that the opened object has reached its full scale of 1
  // when it is checked.
  RunFor(UnlockPlace::kScaleInTime + 0.1f);
  EXPECT_TRUE(Opened(*pad));
  EXPECT_EQ(pad->transform().GetChild(0)->LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(pad->Enabled());  // its work done once the object stands
  EXPECT_TRUE(analytics->Events().empty());
  EXPECT_EQ(stages->stageIndex, 0);
  EXPECT_EQ(tutorial->Index(), 0);
  // The event in the test's name is the analytics one. A restored model is still announced on the
  // event bus, exactly once, and the other kinds must not raise the model event.
  if (GetParam().type == UnlockType::Model) {
    ASSERT_EQ(unlockedModels.size(), 1u);
    EXPECT_EQ(unlockedModels[0], pad->transform().GetChild(0)->gameObject().GetComponent<Model>());
  } else {
    EXPECT_TRUE(unlockedModels.empty());
  }
  if (GetParam().type == UnlockType::SewingMachine) {
    ASSERT_EQ(unlockedMachines.size(), 1u);
    // Holding sets no objectName on the component it adds, so a match here shows that the pad has
    // handed its own name on before the announcement is checked.
    EXPECT_EQ(unlockedMachines[0]->objectName, GetParam().object);
  }
  if (GetParam().type == UnlockType::Rope) {
    const auto* roller =
        pad->transform().GetChild(0)->gameObject().GetComponent<RollerController>();
    EXPECT_EQ(roller->objectName, GetParam().object);
  }
}

// The last argument turns Kind::name into the test's suffix, so the names must be unique and made
// of letters, digits or underscores. The two rooms pass an empty prefab, and the test looks up no
// component on what they open.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnlockPlaceKindTest,
    ::testing::Values(
        Kind{"Model", UnlockType::Model, ObjectName::Model1, Holding<Model>("Model1")},
        Kind{"Machine", UnlockType::SewingMachine, ObjectName::SewingMachine2,
             Holding<SewingMachine>("SewingMachine2")},
        Kind{"Roller", UnlockType::Rope, ObjectName::Roller1, Holding<RollerController>("Roller1")},
        Kind{"StatsRoom", UnlockType::PlayerUpgrade, ObjectName::Model1, {}},
        Kind{"HrRoom", UnlockType::WorkerUpgrade, ObjectName::Model1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockPlaceTest, AModelPadPaidInFullOpensOnceAndSendsNoEvent) {
  UnlockPlace* pad =
      AddPad(UnlockType::Model, ObjectName::Model1, {0.0f, 3.0f}, false, Holding<Model>("Model1"));
  // Model1 costs 100: the first 60 leaves 40, so the pad stays shut, and the second 60 takes it to
  // -20, the value in the log line below.
  pad->ChangeValue(60);
  EXPECT_FALSE(Opened(*pad));
  EXPECT_TRUE(unlockedModels.empty());
  engine::LogCapture log;
  pad->ChangeValue(60);  // 20 too much: logged and cut to 0
  EXPECT_TRUE(log.Contains("Fazla para harcandı Value: -20"));
  EXPECT_EQ(pad->GetCost(), 0);
  EXPECT_TRUE(Opened(*pad));
  EXPECT_EQ(unlockedModels.size(), 1u);
  EXPECT_EQ(saves->GetUnlockPlaceStatueByUpgradeType(UnlockType::Model, ObjectName::Model1), 1);
  // Further frames must not announce the model a second time.
  RunFor(1.0f);
  EXPECT_EQ(unlockedModels.size(), 1u);
  EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(UnlockPlaceTest, AMachinePadOpensTheNextStageOrTheNextTutorialStep) {
  // A tutorial of three steps: the pad moves it from the first to the second, not to its end.
  for (int i = 0; i < 3; ++i)
    tutorial->tutorialList.emplace_back(engine::GameObject::Create("Step"));
  // Both rounds share one floor and one set of saves, so the counts below add up: the first round
  // accounts for the stage step, the second for the tutorial step. The machines differ because the
  // first is saved as unlocked and a second pad for it would open at load.
  for (const bool passed : {true, false}) {
    saves->state.isTutorialPassed = passed;
    const ObjectName name = passed ? ObjectName::SewingMachine1 : ObjectName::SewingMachine2;
    UnlockPlace* pad = AddPad(UnlockType::SewingMachine, name, {0.0f, 3.0f}, false,
                              Holding<SewingMachine>("Machine"));
    pad->ChangeValue(pad->GetCost());
    EXPECT_TRUE(Opened(*pad));
  }
  EXPECT_EQ(stages->stageIndex, 1);
  EXPECT_EQ(tutorial->Index(), 1);
  EXPECT_EQ(unlockedMachines.size(), 2u);
}

// ---- Rewarded pads ----------------------------------------------------------------------------

TEST_F(UnlockPlaceTest, ARewardedPadRunsItsRingDown18DegreesAStepAndAsksForTheVideoAtThe21st) {
  AddAvatar();
  // Money at hand, so that the check further down can show the rewarded pad takes none of it.
  SetMoney(50);
  UnlockPlace* pad =
      AddPad(UnlockType::Model, ObjectName::Model3, {0.0f, 3.0f}, true, Holding<Model>("Model3"));
  EXPECT_EQ(pad->gameObject().Tag(), "UnlockBoxRewarded");
  EXPECT_FALSE(pad->valueTxt.Get()->gameObject().ActiveSelf());
  EXPECT_FALSE(pad->moneyIcon.Get()->ActiveSelf());
  EXPECT_TRUE(pad->HasReward());
  EXPECT_TRUE(pad->adIcon.Get()->ActiveSelf());
  RunFor(1.0f);
  EXPECT_EQ(pad->Arc(), 360.0f);  // full until the avatar stands on it

  // Starts with the full ring, so twenty steps make 21 entries.
  std::vector<float> arcs{360.0f};
  // -1 stands until the ring is seen empty, which keeps "never emptied" apart from "emptied with
  // no request yet".
  int requestsWhenEmpty = -1;
  WalkOntoPadAhead();
  Stand(kUnlockWait + 2.5f, [&] {
    // Records changes alone, however many times the callback runs between two steps.
    if (pad->Arc() == arcs.back()) return;
    arcs.push_back(pad->Arc());
    if (pad->Arc() == 0.0f) requestsWhenEmpty = ads->showRewardedCalls;
  });
  // Twenty steps of 18 degrees (5 … 100) ...
  ASSERT_EQ(arcs.size(), 21u);
  // Step 1 gives 342 degrees and step 20 gives 0.
  for (std::size_t i = 1; i < arcs.size(); ++i)
    EXPECT_NEAR(arcs[i], 360.0f - 18.0f * static_cast<float>(i), 1e-3f) << "step " << i;
  // ... and the 21st (105) asks for the video.
  EXPECT_EQ(requestsWhenEmpty, 0);
  EXPECT_EQ(ads->showRewardedCalls, 1);
  EXPECT_FALSE(AvatarFree());
  EXPECT_FALSE(Opened(*pad));
  EXPECT_EQ(Money(), 50);  // no money paid

  // Until the double reports the end of the video the avatar is held and the pad stays shut; this
  // call brings the reward.
  ads->Finish();
  EXPECT_TRUE(AvatarFree());
  EXPECT_TRUE(Opened(*pad));
  EXPECT_EQ(saves->GetUnlockPlaceStatueByUpgradeType(UnlockType::Model, ObjectName::Model3), 1);
  EXPECT_EQ(unlockedModels.size(), 1u);
  ASSERT_EQ(analytics->Events().size(), 1u);
  const engine::AnalyticsEvent& event = analytics->Events()[0];
  EXPECT_EQ(event.name, "model_unlocked");
  EXPECT_EQ(event.level, saves->state.levelCounter);
  ASSERT_TRUE(event.parameters);
  EXPECT_EQ(event.parameters->Entries(),
            (std::vector<engine::AnalyticsParams::Entry>{
                {"area", saves->state.inLevelSaves.stageCounter}, {"name", "Model3"}}));
}

// The pad may go (its level unloaded) while its video plays: the answer frees the avatar and
// reaches nothing of the pad, watched or closed.
TEST_F(UnlockPlaceTest, APadGoneWhileItsVideoPlaysOnlyFreesTheAvatar) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AddAvatar();
    ads->watchedToEnd = watched;
    UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model3, {0.0f, 3.0f}, true);
    WalkOntoPadAhead();
    Stand(kUnlockWait + 2.5f);
    ASSERT_TRUE(ads->RewardedPlaying());
    ASSERT_FALSE(AvatarFree());
    // The world stands still behind the video, so the pad goes at once here.
    engine::DestroyImmediate(&pad->gameObject());
    ads->Finish();
    RunFor(game::TundrelAdvertisementManager::kDefaultRewardedVideoSkipCheckDuration + 0.1f);
    EXPECT_TRUE(AvatarFree());
    // Even a video watched to the end leaves no unlock in the saves once its pad is gone.
    EXPECT_EQ(saves->GetUnlockPlaceStatueByUpgradeType(UnlockType::Model, ObjectName::Model3), 0);
    WalkBackToOrigin();
    engine::DestroyImmediate(avatar);
    ads->showRewardedCalls = 0;
  }
}

TEST_F(UnlockPlaceTest, AClosedVideoFreesTheAvatarAndThePadDoesNotAskAgainWhileStoodOn) {
  AddAvatar();
  ads->watchedToEnd = false;
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model3, {0.0f, 3.0f}, true);
  WalkOntoPadAhead();
  Stand(kUnlockWait + 2.5f);
  ASSERT_EQ(ads->showRewardedCalls, 1);
  engine::LogCapture log;
  ads->Finish();
  // A video closed early still waits a moment for a late reward report.
  RunFor(game::TundrelAdvertisementManager::kDefaultRewardedVideoSkipCheckDuration + 0.1f);
  EXPECT_TRUE(log.Contains("User exit Ads"));
  EXPECT_TRUE(AvatarFree());
  EXPECT_FALSE(Opened(*pad));
  // This flag stays set while the avatar remains on the pad and holds back a second request;
  // stepping off clears it.
  EXPECT_TRUE(pad->ShowedAd());

  // Standing on, the ring runs down again, but no second video is asked for.
  Stand(kUnlockWait + 3.0f);
  EXPECT_EQ(ads->showRewardedCalls, 1);
  EXPECT_FALSE(Opened(*pad));
  EXPECT_TRUE(AvatarFree());
  // Leaving fills the ring again.
  WalkBackToOrigin();
  EXPECT_EQ(pad->Arc(), 360.0f);
}

// A video that was not ready or was closed early does not spend the pad: stepping onto it again
// runs the ring down again and asks for a video again, which this time opens the pad.
TEST_F(UnlockPlaceTest, AfterAVideoThatFailedThePadAsksAgainWhenSteppedOnAgain) {
  struct Case {
    const char* name;
    bool ready;
    bool watchedToEnd;
  };
  // In the "not ready" case no video is shown, so its watchedToEnd value plays no part.
  for (const Case c : {Case{"not ready", false, true}, Case{"closed early", true, false}}) {
    SCOPED_TRACE(c.name);
    AddAvatar();
    UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model3, {0.0f, 3.0f}, true);
    ASSERT_TRUE(pad->HasReward());
    WalkOntoPadAhead();
    // Switched only after the pad has found a video; were it off from the start, the pad would
    // show its spinner and the ring would not run down.
    ads->rewardedReady = c.ready;  // as the ring runs down
    ads->watchedToEnd = c.watchedToEnd;
    Stand(kUnlockWait + 2.5f);
    ads->Finish();
    RunFor(game::TundrelAdvertisementManager::kDefaultRewardedVideoSkipCheckDuration + 0.1f);
    ASSERT_FALSE(Opened(*pad));
    ASSERT_TRUE(AvatarFree());
    // The counter runs on across both rounds, so the check is relative: 0 to 1 after "not ready",
    // then 2 to 3 after "closed early".
    const int asked = ads->showRewardedCalls;

    ads->rewardedReady = true;
    ads->watchedToEnd = true;
    WalkBackToOrigin();
    EXPECT_FALSE(pad->ShowedAd());
    WalkOntoPadAhead();
    Stand(kUnlockWait + 2.5f);
    EXPECT_EQ(ads->showRewardedCalls, asked + 1) << "no second question";
    ads->Finish();
    EXPECT_TRUE(AvatarFree());
    EXPECT_TRUE(Opened(*pad));
    EXPECT_EQ(saves->GetUnlockPlaceStatueByUpgradeType(UnlockType::Model, ObjectName::Model3), 1);
    WalkBackToOrigin();
    engine::DestroyImmediate(&pad->gameObject());
    engine::DestroyImmediate(avatar);
    // Drops the saved unlock of Model3, which would otherwise open the next round's pad at load.
    saves->state.inLevelSaves = {};
  }
}

TEST_F(UnlockPlaceTest, NoVideoReadyWhenTheRingHasRunDownFreesTheAvatar) {
  AddAvatar();
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model3, {0.0f, 3.0f}, true);
  ASSERT_TRUE(pad->HasReward());
  WalkOntoPadAhead();
  ads->rewardedReady = false;  // gone by the time the ring has run down
  engine::LogCapture log;
  Stand(kUnlockWait + 2.5f);
  EXPECT_TRUE(log.Contains("No rewarded"));
  // Set although no video was shown: it marks that the pad has asked, not that something played.
  EXPECT_TRUE(pad->ShowedAd());
  EXPECT_EQ(ads->showRewardedCalls, 0);
  EXPECT_TRUE(AvatarFree());
  EXPECT_FALSE(Opened(*pad));
}

TEST_F(UnlockPlaceTest, WhileNoVideoIsReadyThePadSpinsAndTakesNoFill) {
  // Set before the pad is added, since the pad makes its first check for a video as it starts.
  ads->rewardedReady = false;
  AddAvatar();
  UnlockPlace* pad = AddPad(UnlockType::Model, ObjectName::Model3, {0.0f, 3.0f}, true);
  engine::GameObject* spinner = pad->loadingSprite.Get();
  EXPECT_FALSE(pad->HasReward());
  EXPECT_TRUE(spinner->ActiveSelf());
  EXPECT_FALSE(pad->adIcon.Get()->ActiveSelf());
  const float before = spinner->transform().LocalEulerAngles().z;
  WalkOntoPadAhead();
  Stand(2.0f);
  EXPECT_EQ(pad->Arc(), 360.0f);
  EXPECT_NE(spinner->transform().LocalEulerAngles().z, before);

  // The next question, 10 s after the first, finds one.
  ads->rewardedReady = true;
  // Readiness is polled, so the change is not seen at once. Part of the interval has already
  // passed, so standing for a whole one is sure to take in the next check.
  Stand(UnlockPlace::kAdCheckInterval);
  EXPECT_TRUE(pad->HasReward());
  EXPECT_FALSE(spinner->ActiveSelf());
  EXPECT_TRUE(pad->adIcon.Get()->ActiveSelf());
}

TEST_F(UnlockPlaceTest, ASavedUnlockOfAPadTheLevelLacksIsReportedAndOpensNothing) {
  saves->UnlockPlaceByUnlockType(UnlockType::Model, ObjectName::Model1);
  saves->UnlockPlaceByUnlockType(UnlockType::Rope, ObjectName::Roller9);
  saves->SetUnlockCost(UnlockType::Model, ObjectName::Model2, 40);  // part paid: not an unlock
  // The argument lists the pads the level has, and the result counts saved unlocks outside it:
  // Roller9 at first, then none once it is listed. Model2 is missing from both lists and still not
  // counted, as it is only part paid.
  EXPECT_EQ(saves->ReportUnknownUnlocks({{UnlockType::Model, ObjectName::Model1}}), 1);
  EXPECT_EQ(saves->ReportUnknownUnlocks(
                {{UnlockType::Model, ObjectName::Model1}, {UnlockType::Rope, ObjectName::Roller9}}),
            0);
}

}  // namespace
