// The manager over the mediation wrapper: each sequence of the wrapper's reports ends in
// exactly one of the request's actions (or none, for reports that come twice, late, out of
// order, or for a request that was replaced); the start-up and banner commands; nothing
// reaches a requester that is gone or a manager that is gone.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "support/AdFloor.h"

namespace game {
namespace {

using engine::RewardedAdResult;
using testsupport::AdFloor;
using testsupport::AdFloorOptions;
using testsupport::Outcome;

// One thing the wrapper (or the clock) does after the show command.
struct Step {
  // Each kind but Wait is one report from the wrapper; Wait lets time pass. `result` matters only
  // for Result and `seconds` only for Wait.
  enum class Kind { Reward, Result, Shown, Failed, Dismissed, Closed, Wait };
  Kind kind;
  RewardedAdResult result = RewardedAdResult::Finished;
  float seconds = 0.0f;
};
Step Reward() {
  return {Step::Kind::Reward};
}
Step Result(RewardedAdResult r) {
  return {Step::Kind::Result, r};
}
Step Shown() {
  return {Step::Kind::Shown};
}
Step Failed() {
  return {Step::Kind::Failed};
}
Step Dismissed() {
  return {Step::Kind::Dismissed};
}
Step Closed() {
  return {Step::Kind::Closed};
}
Step Wait(float seconds) {
  // The empty braces give the result its zero value, not the Finished default of the member; Play
  // does not read it for a Wait.
  return {Step::Kind::Wait, {}, seconds};
}

// Raises the steps in order on the scripted network, as the wrapper would after a show command.
// Only Wait runs the clock, so reports listed side by side arrive with no frame between them. A
// new kind needs its own case here, as there is no default branch.
void Play(AdFloor& floor, const std::vector<Step>& steps) {
  engine::ScriptedAdMediation& n = *floor.network;
  for (const Step& s : steps) switch (s.kind) {
      case Step::Kind::Reward:
        n.RaiseReward();
        break;
      case Step::Kind::Result:
        n.RaiseResult(s.result);
        break;
      case Step::Kind::Shown:
        n.RaiseInterstitialShown();
        break;
      case Step::Kind::Failed:
        n.RaiseInterstitialFailed("no fill");
        break;
      case Step::Kind::Dismissed:
        n.RaiseInterstitialDismissed();
        break;
      case Step::Kind::Closed:
        n.RaiseInterstitialClosed();
        break;
      case Step::Kind::Wait:
        floor.RunFor(s.seconds);
        break;
    }
}

// One scripted run and the totals expected at its end. With `ready` false the steps are still
// played, as stray reports for an ad that was never started. `paidOut` is counted apart from
// `successes` because an interstitial can succeed without its shown event.
struct SequenceCase {
  const char* name;
  bool ready;
  std::vector<Step> steps;
  int successes;
  int failures;
  int paidOut;  // RewardedShown / InterstitialShown raised
};

// The first report that settles a request decides it, and later ones change nothing. Finished pays
// with or without a reward report, and a reward already received outweighs Skipped. Skipped alone
// starts a wait of 2 s: a reward after 1 s still pays, one after 3 s finds the request already
// failed.
TEST(TundrelAdvertisementManagerRewarded, EachReportSequenceEndsInOneActionAtMost) {
  // A value meant to match none of the results the manager handles; it has to end as a failure and
  // not leave the request open.
  const RewardedAdResult unknown = static_cast<RewardedAdResult>(7);
  const SequenceCase cases[] = {
      {"watched: reward, then finished",
       true,
       {Reward(), Result(RewardedAdResult::Finished)},
       1,
       0,
       1},
      {"finished without a reward report", true, {Result(RewardedAdResult::Finished)}, 1, 0, 1},
      {"reward, then skipped", true, {Reward(), Result(RewardedAdResult::Skipped)}, 1, 0, 1},
      {"skipped, no reward in time",
       true,
       {Result(RewardedAdResult::Skipped), Wait(2.5f)},
       0,
       1,
       0},
      {"skipped, reward 1 s late",
       true,
       {Result(RewardedAdResult::Skipped), Wait(1.0f), Reward(), Wait(1.5f)},
       1,
       0,
       1},
      {"skipped, reward 3 s late",
       true,
       {Result(RewardedAdResult::Skipped), Wait(3.0f), Reward(), Wait(1.0f)},
       0,
       1,
       0},
      {"failed", true, {Result(RewardedAdResult::Failed)}, 0, 1, 0},
      {"an unknown result", true, {Result(unknown)}, 0, 1, 0},
      {"finished twice",
       true,
       {Reward(), Result(RewardedAdResult::Finished), Result(RewardedAdResult::Finished)},
       1,
       0,
       1},
      {"finished, then failed",
       true,
       {Result(RewardedAdResult::Finished), Result(RewardedAdResult::Failed)},
       1,
       0,
       1},
      {"failed, then a late reward and finished",
       true,
       {Result(RewardedAdResult::Failed), Reward(), Result(RewardedAdResult::Finished)},
       0,
       1,
       0},
      {"skipped twice while waiting",
       true,
       {Result(RewardedAdResult::Skipped), Result(RewardedAdResult::Skipped), Wait(2.5f)},
       0,
       1,
       0},
      {"not available", false, {Result(RewardedAdResult::Finished)}, 0, 1, 0},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new floor for each case, so no wait or pending request carries over to the next.
    AdFloor floor;
    floor.network->rewardedReady = c.ready;
    int paidOut = 0;
    floor.ads->RewardedShown.Subscribe(engine::Delegate<>::Callable([&] { ++paidOut; }, &floor));
    Outcome outcome;
    floor.ads->ShowRewarded(outcome.Success(), outcome.Failure());
    // An ad that is not available fails without a show command reaching the wrapper, and the
    // Finished played afterwards must not pay.
    EXPECT_EQ(floor.network->showRewardedCalls, c.ready ? 1 : 0);
    Play(floor, c.steps);
    floor.RunFor(3.0f);  // anything still waiting has ended
    EXPECT_EQ(outcome.successes, c.successes);
    EXPECT_EQ(outcome.failures, c.failures);
    EXPECT_EQ(paidOut, c.paidOut);
  }
}

// Only the newest request owns the actions. The replaced one hears nothing at all, neither success
// nor failure.
TEST(TundrelAdvertisementManagerRewarded, ANewRequestDropsTheActionsOfTheOneItReplaces) {
  struct Case {
    const char* name;
    std::vector<Step> beforeSecond;  // what happened to the first request
    std::vector<Step> afterSecond;   // the second one's reports, ending in its reward
  };
  const Case cases[] = {
      {"the first still playing", {}, {Reward(), Result(RewardedAdResult::Finished)}},
      // The first one's wait ends at 2 s, between the second's skip (1 s) and its late reward
      // (2.5 s): it must neither fail nor pay the second request.
      {"the first skipped and waiting for a late reward",
       {Result(RewardedAdResult::Skipped), Wait(1.0f)},
       {Result(RewardedAdResult::Skipped), Wait(1.5f), Reward()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdFloor floor;
    int paidOut = 0;
    floor.ads->RewardedShown.Subscribe(engine::Delegate<>::Callable([&] { ++paidOut; }, &floor));
    Outcome first, second;
    floor.ads->ShowRewarded(first.Success(), first.Failure());
    Play(floor, c.beforeSecond);
    floor.ads->ShowRewarded(second.Success(), second.Failure());
    // In the second case the second request is skipped at 1 s, so its own wait lasts until 3 s and
    // the reward at 2.5 s is in time.
    Play(floor, c.afterSecond);
    floor.RunFor(3.0f);
    EXPECT_EQ(first.successes + first.failures, 0);
    EXPECT_EQ(second.successes, 1);
    EXPECT_EQ(second.failures, 0);
    EXPECT_EQ(paidOut, 1);
  }
}

// This works only if the manager lets go of a settled request before calling its action; clearing
// it afterwards would wipe out the request that the action has just made.
TEST(TundrelAdvertisementManagerRewarded, AnActionStartingANewRequestKeepsThatRequest) {
  // A failure action that tries again at once: its new request must stay pending.
  AdFloor floor;
  Outcome retry;
  // The success action may be left empty. The retry's own actions only count, so the chain ends
  // after two show commands.
  floor.ads->ShowRewarded({}, [&] { floor.ads->ShowRewarded(retry.Success(), retry.Failure()); });
  Play(floor, {Result(RewardedAdResult::Failed)});
  // No frame has run since the failure was raised, so the second show command was sent from inside
  // the first one's failure action.
  ASSERT_EQ(floor.network->showRewardedCalls, 2);
  Play(floor, {Reward(), Result(RewardedAdResult::Finished)});
  EXPECT_EQ(retry.successes, 1);
}

TEST(TundrelAdvertisementManagerRewarded, TheSkipWaitRunsOnRealTimeAndComesFromTheBalance) {
  BalanceValues balance;
  balance.rewardedVideoSkipCheckDuration = 4.0f;
  AdFloor floor({.balance = balance});
  EXPECT_FLOAT_EQ(floor.ads->RewardedReceivedCheckWait(), 4.0f);
  engine::Time::SetTimeScale(16.0f);  // a sped-up game does not shorten the wait
  Outcome outcome;
  floor.ads->ShowRewarded(outcome.Success(), outcome.Failure());
  // The reward comes at 3.5 s, later than the usual 2 s but within the 4 s from the balance, so it
  // pays only if the balance is used. At scale 16 a wait counted in game time would be over after
  // 4 / 16 = 0.25 s.
  Play(floor, {Result(RewardedAdResult::Skipped), Wait(3.5f), Reward(), Wait(1.0f)});
  // The scale is set through a static call and not on this floor, so it is put back before the
  // test ends.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.failures, 0);
}

// Shown succeeds, while Failed, or Dismissed before any Shown, fails; the first of them settles
// the request. If the safety routine has already counted a success, a late Shown still raises the
// shown event but calls no action again, which gives the totals 1, 0, 1.
TEST(TundrelAdvertisementManagerInterstitial, EachReportSequenceEndsInOneActionAtMost) {
  const SequenceCase cases[] = {
      {"shown", true, {Shown()}, 1, 0, 1},
      {"shown, then dismissed", true, {Shown(), Dismissed()}, 1, 0, 1},
      {"shown twice", true, {Shown(), Shown()}, 1, 0, 1},
      {"failed", true, {Failed()}, 0, 1, 0},
      {"dismissed before shown", true, {Dismissed()}, 0, 1, 0},
      {"failed, then shown", true, {Failed(), Shown()}, 0, 1, 0},
      {"failed twice", true, {Failed(), Failed()}, 0, 1, 0},
      // No report within a second of game time: the safety routine counts it as shown.
      {"no report", true, {Wait(1.1f)}, 1, 0, 0},
      {"no report, then a late shown", true, {Wait(1.1f), Shown()}, 1, 0, 1},
      {"no report, then a late failure", true, {Wait(1.1f), Failed()}, 1, 0, 0},
      {"not ready", false, {Shown()}, 0, 1, 0},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdFloor floor;
    floor.network->interstitialReady = c.ready;
    int shown = 0;
    floor.ads->InterstitialShown.Subscribe(engine::Delegate<>::Callable([&] { ++shown; }, &floor));
    Outcome outcome;
    floor.ads->ShowInterstitial(outcome.Success(), outcome.Failure());
    EXPECT_EQ(floor.network->showInterstitialCalls, c.ready ? 1 : 0);
    Play(floor, c.steps);
    // Runs past the safety second, so a routine still alive after a failure would show up as an
    // extra success.
    floor.RunFor(2.0f);
    EXPECT_EQ(outcome.successes, c.successes);
    EXPECT_EQ(outcome.failures, c.failures);
    EXPECT_EQ(shown, c.paidOut);
  }
}

TEST(TundrelAdvertisementManagerInterstitial, AShownReportStopsTheSafetyRoutine) {
  // Shown at once, then a new request: the first request's safety routine must not fire
  // into the second one's actions a second later.
  AdFloor floor;
  // The first request starts at 0 s and the second at 0.5 s. The check after the 0.6 s wait falls
  // at 1.1 s, past the 1 s when the first routine would have fired and before the 1.5 s when the
  // second is due.
  Outcome first, second;
  floor.ads->ShowInterstitial(first.Success(), first.Failure());
  Play(floor, {Shown(), Wait(0.5f)});
  floor.ads->ShowInterstitial(second.Success(), second.Failure());
  Play(floor, {Wait(0.6f)});
  EXPECT_EQ(first.successes, 1);
  EXPECT_EQ(second.successes, 0);  // its own second has not passed yet
  Play(floor, {Failed()});
  EXPECT_EQ(second.failures, 1);
  // Goes past 1.5 s to show that a failure report stops the safety routine too.
  floor.RunFor(2.0f);
  EXPECT_EQ(second.successes, 0);
}

TEST(TundrelAdvertisementManagerInterstitial,
     TheShowReportsTheImpressionAndClosedRaisesInterClosed) {
  AdFloor floor;
  int closed = 0;
  floor.ads->InterClosed.Subscribe(engine::Delegate<>::Callable([&] { ++closed; }, &floor));
  // Both actions are empty, so the event and the analytics must not depend on a requester.
  floor.ads->ShowInterstitial({}, {});
  Play(floor, {Shown(), Closed()});
  EXPECT_EQ(closed, 1);
  // Ends the test on an empty list, because back() below needs at least one event. Only the last
  // event is looked at, so earlier ones do not matter.
  ASSERT_FALSE(floor.analytics->Events().empty());
  EXPECT_EQ(floor.analytics->Events().back().name, "inter_ad_impression");
  EXPECT_EQ(floor.analytics->Events().back().level, floor.saves->state.levelCounter);
  EXPECT_FALSE(floor.analytics->Events().back().parameters.has_value());
}

TEST(TundrelAdvertisementManagerStart, InitWithTheAccountValuesThenTheBannerOnceReported) {
  // Leaves the init report outstanding, so that the state before it can be checked first.
  AdFloor floor({.initialized = false});
  engine::ScriptedAdMediation& n = *floor.network;
  ASSERT_EQ(n.commands, std::vector<std::string>{"Init"});
  // Only the form of the account values is checked: 86 characters for the key and 16 lowercase hex
  // digits for each unit. Other values of the same form need no change here.
  EXPECT_TRUE(std::regex_match(n.appKey, std::regex("[A-Za-z0-9_-]{86}")));
  for (const auto* units : {&n.rewardedUnits, &n.bannerUnits, &n.interstitialUnits}) {
    ASSERT_EQ(units->size(), 1u);
    EXPECT_TRUE(std::regex_match(units->front(), std::regex("[0-9a-f]{16}")));
  }
  EXPECT_FALSE(n.debugEnabled);
  // The result callback is in place before the init report arrives.
  EXPECT_TRUE(static_cast<bool>(n.rewardedAdResultCallback));

  // Before the init report every question fails, whatever the wrapper has.
  Outcome early;
  // One Outcome counts both questions, hence two failures.
  floor.ads->HasRewarded(early.Success(), early.Failure());
  floor.ads->SdkSpecificHasInterstitial(early.Success(), early.Failure());
  EXPECT_EQ(early.failures, 2);
  EXPECT_EQ(early.successes, 0);

  // The banner takes two reports: the init report makes the manager load it, and only the loaded
  // report makes it show.
  floor.RunFrames(1);  // the init report
  EXPECT_TRUE(floor.ads->IsInitialized());
  EXPECT_EQ(n.commands, (std::vector<std::string>{"Init", "LoadBanner"}));
  n.RaiseBannerLoaded();
  EXPECT_EQ(n.commands.back(), "ShowBanner");
  floor.ads->SetBannerActive(false);
  EXPECT_EQ(n.commands.back(), "DestroyBanner");
  Outcome later;
  // The same question now succeeds, so the earlier failure came from the missing init report and
  // not from a missing ad.
  floor.ads->HasRewarded(later.Success(), later.Failure());
  EXPECT_EQ(later.successes, 1);
}

TEST(TundrelAdvertisementManagerStart, ASecondManagerRemovesItselfAndTouchesNothing) {
  AdFloor floor;
  auto* copyObject = engine::GameObject::Create("Copy");
  copyObject->AddComponent<TundrelAdvertisementManager>();
  // The copy gets one frame to remove itself. In that time it must not send a second "Init" to the
  // shared network.
  floor.RunFrames(1);
  EXPECT_EQ(GameAdvertisementManager::Instance(), floor.ads);
  EXPECT_EQ(std::count(floor.network->commands.begin(), floor.network->commands.end(), "Init"), 1);
  // The first one still gets its reports.
  Outcome outcome;
  // A copy that replaced or cleared the network's result callback on its way out would leave this
  // request without its answer.
  floor.ads->ShowRewarded(outcome.Success(), outcome.Failure());
  Play(floor, {Result(RewardedAdResult::Finished)});
  EXPECT_EQ(outcome.successes, 1);
}

TEST(TundrelAdvertisementManagerLifetime, AGoneManagerLeavesNoHandlerAndLateReportsReachNothing) {
  AdFloor floor;
  // Gone while a skipped video waits for its late reward and an interstitial is out.
  Outcome outcome;
  // Both requests share one Outcome, so a single zero at the end covers all four actions.
  floor.ads->ShowRewarded(outcome.Success(), outcome.Failure());
  Play(floor, {Result(RewardedAdResult::Skipped)});
  floor.ads->ShowInterstitial(outcome.Success(), outcome.Failure());
  // From the next frame on `floor.ads` points to a removed component, so nothing below uses it.
  engine::Destroy(&floor.ads->gameObject());
  floor.RunFrames(1);
  EXPECT_EQ(GameAdvertisementManager::Instance(), nullptr);
  engine::ScriptedAdMediation& n = *floor.network;
  // The network outlives the manager, so each handler has to be taken off; one left behind would
  // be called for an object that no longer exists.
  EXPECT_TRUE(n.SdkInitialized.Empty());
  EXPECT_TRUE(n.RewardedVideoReceivedReward.Empty());
  EXPECT_TRUE(n.AdLoaded.Empty());
  EXPECT_TRUE(n.InterstitialShown.Empty());
  EXPECT_TRUE(n.InterstitialFailed.Empty());
  EXPECT_TRUE(n.InterstitialDismissed.Empty());
  EXPECT_TRUE(n.InterstitialAdClosed.Empty());
  EXPECT_FALSE(static_cast<bool>(n.rewardedAdResultCallback));
  Play(floor, {Reward(), Result(RewardedAdResult::Finished), Shown(), Failed(), Closed()});
  // Gives the skip wait and the safety routine, both pending when the manager went, the time in
  // which they would have answered.
  floor.RunFor(2.0f);
  EXPECT_EQ(outcome.successes + outcome.failures, 0);
}

TEST(TundrelAdvertisementManagerLifetime, ARequesterGoneBeforeTheAnswerIsNotCalled) {
  // Counts through a pointer to the test's own variable, so the count can still be read after the
  // component is gone.
  struct Requester : engine::Component {
    int* paid = nullptr;
    void Paid() { ++*paid; }
  };
  AdFloor floor;
  int paid = 0;
  auto* requester = engine::GameObject::Create("Requester")->AddComponent<Requester>();
  requester->paid = &paid;
  // The same method serves as success and failure action, so a call of either kind would be
  // counted.
  floor.ads->ShowRewarded(engine::Delegate<>::Bind<&Requester::Paid>(requester),
                          engine::Delegate<>::Bind<&Requester::Paid>(requester));
  // Gone while the video plays (the world stands still then, so it goes at once here).
  engine::DestroyImmediate(&requester->gameObject());
  // The manager still settles the request as usual; the bound delegate must notice that its target
  // is gone.
  Play(floor, {Reward(), Result(RewardedAdResult::Finished)});
  EXPECT_EQ(paid, 0);
}

TEST(TundrelAdvertisementManagerLogs, TheDiagnosticLinesComeOnlyWithShowLogs) {
  for (const bool showLogs : {false, true}) {
    SCOPED_TRACE(showLogs);
    AdFloor floor;
    floor.ads->showLogs = showLogs;
    engine::LogCapture log;
    floor.ads->ShowRewarded({}, {});
    Play(floor, {Reward(), Result(RewardedAdResult::Finished)});
    // Made unavailable only now, so one run produces the lines of a rewarded success and those of
    // an interstitial that is not ready.
    floor.network->interstitialReady = false;
    floor.ads->ShowInterstitial({}, {});
    // Always written.
    EXPECT_TRUE(log.Contains("Rewarded View Received Reward adUnitId: " + floor.network->adUnitId));
    const std::vector<std::string> onlyWithLogs = {
        "Checking KSAdvertisementManager.Instance.isRewardedVideoAvailable",
        "KSAdvertisementManager.Instance.isRewardedVideoAvailable => true",
        "KSAdvertisementManager RewardedAdResultCallback Invoked!Finished",
        "Checking KSAdvertisementManager.Instance.isInterstitialReady",
        "KSAdvertisementManagerInterstitialFailedEvent Invoked! Not Ready!",
        "In KSAdvertisementManagerFailedEvent Invoked! Not Ready!",
    };
    // Checks both directions: each line must appear with showLogs on and be absent with it off.
    for (const std::string& line : onlyWithLogs) EXPECT_EQ(log.Contains(line), showLogs) << line;
  }
}

}  // namespace
}  // namespace game
