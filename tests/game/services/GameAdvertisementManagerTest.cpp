// Pacing of the advertising manager, driven by game time in fixed frames: the gate that
// lets interstitials through, the timed interstitial, the rating timer, and advertising
// switched off.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "game/services/GameAdvertisementManager.h"
#include "support/AdFloor.h"

namespace game {
namespace {

using testsupport::AdFloor;
using testsupport::AdFloorOptions;
using testsupport::Outcome;

// One frame's slack on top of a float clock summed over thousands of frames.
constexpr float kSlack = 2.0f * AdFloor::kFrame;

struct PacingCase {
  const char* name;
  GameAdvertisementManagerSettings settings;
  int levelCounter;
  float rewardedAt;  // game time of a paid-out rewarded video (negative: none)
  float gateOpensAt;
  std::optional<float> firstInterstitialAt;  // none: no timed interstitial in 300 s
  std::optional<float> secondInterstitialAt = std::nullopt;
};

GameAdvertisementManagerSettings WithFirstLevel(int level) {
  GameAdvertisementManagerSettings s;
  s.showInterstitialAdAfterLevel = level;
  return s;
}
GameAdvertisementManagerSettings WithoutIdle() {
  GameAdvertisementManagerSettings s;
  s.showIdleInterstitial = false;
  return s;
}
GameAdvertisementManagerSettings WithIdleGap(float seconds) {
  GameAdvertisementManagerSettings s;
  s.ıdleInterstitialAdShowingGap = seconds;
  return s;
}

TEST(GameAdvertisementManagerPacing, TheGateAndTheTimedInterstitialFollowTheGaps) {
  const PacingCase cases[] = {
      // Defaults: the gate after 30 s, the first timed interstitial at 120 s; it shuts the
      // gate for 30 s more and restarts the 120 s.
      {"defaults", {}, 1, -1.0f, 30.0f, 120.0f, 240.0f},
      {"at the first level exactly", WithFirstLevel(3), 3, -1.0f, 30.0f, 120.0f, 240.0f},
      {"below the first level", WithFirstLevel(3), 2, -1.0f, 30.0f, std::nullopt},
      {"timed interstitials off", WithoutIdle(), 1, -1.0f, 30.0f, std::nullopt},
      // A rewarded video 10 s before the gate would open: the gate waits 20 s after it, and
      // the timed interstitial counts again from the video.
      {"rewarded at 20 s", {}, 1, 20.0f, 40.0f, 140.0f},
      // The timed interstitial waits for the gate even when its own gap is shorter.
      {"idle gap shorter than the gate", WithIdleGap(10.0f), 1, -1.0f, 30.0f, 30.0f},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    BalanceValues balance;
    balance.advertisementSettings = c.settings;
    AdFloor floor({.balance = balance, .levelCounter = c.levelCounter});
    floor.network->answerAtOnce = true;
    std::optional<float> gateOpened;
    std::vector<float> interstitials;
    bool rewardedAsked = false;
    while (AdFloor::Now() < 300.0f) {
      if (!rewardedAsked && c.rewardedAt >= 0.0f && AdFloor::Now() >= c.rewardedAt) {
        rewardedAsked = true;
        floor.ads->ShowRewarded({}, {});
      }
      const int before = floor.network->showInterstitialCalls;
      floor.RunFrames(1);
      if (!gateOpened && floor.ads->CanShowInterstitialNow()) gateOpened = AdFloor::Now();
      if (floor.network->showInterstitialCalls > before) {
        interstitials.push_back(AdFloor::Now());
        floor.network->RaiseInterstitialShown();  // the wrapper reports it at once
      }
    }
    ASSERT_TRUE(gateOpened.has_value());
    EXPECT_GE(*gateOpened, c.gateOpensAt - kSlack);
    EXPECT_LE(*gateOpened, c.gateOpensAt + kSlack);
    if (!c.firstInterstitialAt) {
      EXPECT_TRUE(interstitials.empty());
      EXPECT_EQ(floor.ads->IdleInterstitialAdTimer(), 0.0f);
      continue;
    }
    ASSERT_GE(interstitials.size(), 1u);
    // The first frame at or after the gap, never one before.
    EXPECT_GE(interstitials[0], *c.firstInterstitialAt - kSlack);
    EXPECT_LE(interstitials[0], *c.firstInterstitialAt + kSlack);
    if (c.secondInterstitialAt) {
      ASSERT_GE(interstitials.size(), 2u);
      EXPECT_NEAR(interstitials[1], *c.secondInterstitialAt, kSlack);
    }
  }
}

TEST(GameAdvertisementManagerPacing, AnInterstitialShutsTheGateAndRestartsItsTimers) {
  AdFloor floor;
  floor.RunFor(31.0f);
  ASSERT_TRUE(floor.ads->CanShowInterstitialNow());
  // The timers stand still while the gate is open.
  EXPECT_EQ(floor.ads->InterstitialAdTimer(), floor.ads->RewardedAdTimer());
  const float interstitialTimer = floor.ads->InterstitialAdTimer();
  floor.RunFor(5.0f);
  EXPECT_EQ(floor.ads->InterstitialAdTimer(), interstitialTimer);

  int shownEvents = 0;
  floor.ads->InterstitialShown.Subscribe(
      engine::Delegate<>::Callable([&] { ++shownEvents; }, &floor));
  floor.ads->OnInterstitialShown();
  EXPECT_FALSE(floor.ads->CanShowInterstitialNow());
  EXPECT_EQ(floor.ads->IdleInterstitialAdTimer(), 0.0f);
  EXPECT_EQ(shownEvents, 1);
  // Shut, the question fails without asking the wrapper.
  Outcome asked;
  const int queries = floor.network->isInterstitialReadyCalls;
  floor.ads->HasInterstitial(asked.Success(), asked.Failure());
  EXPECT_EQ(asked.failures, 1);
  EXPECT_EQ(asked.successes, 0);
  EXPECT_EQ(floor.network->isInterstitialReadyCalls, queries);
}

TEST(GameAdvertisementManagerPacing, WithAdvertisingOffBothQuestionsSucceedWithoutTheWrapper) {
  AdFloor floor;
  floor.network->rewardedReady = false;
  floor.network->interstitialReady = false;
  floor.ads->SetCanShowAdvertisement(false);
  const int rewardedQueries = floor.network->isRewardedVideoAvailableCalls;
  const int interstitialQueries = floor.network->isInterstitialReadyCalls;
  Outcome rewarded, interstitial;
  floor.ads->HasRewarded(rewarded.Success(), rewarded.Failure());
  floor.ads->HasInterstitial(interstitial.Success(), interstitial.Failure());
  EXPECT_EQ(rewarded.successes, 1);
  EXPECT_EQ(interstitial.successes, 1);
  EXPECT_EQ(rewarded.failures + interstitial.failures, 0);
  EXPECT_EQ(floor.network->isRewardedVideoAvailableCalls, rewardedQueries);
  EXPECT_EQ(floor.network->isInterstitialReadyCalls, interstitialQueries);
  // Off, the pacing stands still and no timed interstitial comes.
  floor.RunFor(200.0f);
  EXPECT_FALSE(floor.ads->CanShowInterstitialNow());
  EXPECT_EQ(floor.network->showInterstitialCalls, 0);
}

TEST(GameAdvertisementManagerPacing, RewardedAvailabilityDoesNotWaitForTheGate) {
  AdFloor floor;
  ASSERT_FALSE(floor.ads->CanShowInterstitialNow());
  Outcome asked;
  floor.ads->HasRewarded(asked.Success(), asked.Failure());
  EXPECT_EQ(asked.successes, 1);
  floor.network->rewardedReady = false;
  floor.ads->HasRewarded(asked.Success(), asked.Failure());
  EXPECT_EQ(asked.failures, 1);
}

TEST(GameAdvertisementManagerRateUs, TheTimerFiresOnceAtItsDurationAndNeverAgainInTheRun) {
  struct Case {
    const char* name;
    bool alreadyShown;
    bool advertisingOn;
    int duration;
    std::optional<float> firesAt;
  };
  const Case cases[] = {
      {"default 100 s", false, true, 100, 100.0f},
      {"advertising off still counts", false, false, 100, 100.0f},
      {"a remote 20 s", false, true, 20, 20.0f},
      {"already shown in an earlier run", true, true, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BalanceValues balance;
    balance.showRateUsDuration = c.duration;
    AdFloor floor({.balance = balance, .rateUsShown = c.alreadyShown});
    floor.ads->SetCanShowAdvertisement(c.advertisingOn);
    std::optional<float> fired;
    while (AdFloor::Now() < 3.0f * 100.0f) {
      floor.RunFrames(1);
      if (!fired && floor.ads->RateUsTimer() < 0.0f) fired = AdFloor::Now();
    }
    if (!c.firesAt) {
      EXPECT_FALSE(fired.has_value());
      EXPECT_EQ(floor.ads->RateUsTimer(), 0.0f);
      continue;
    }
    ASSERT_TRUE(fired.has_value());
    EXPECT_NEAR(*fired, *c.firesAt, kSlack);
    // Far below zero for the rest of the run: the duration is never reached again.
    EXPECT_LT(floor.ads->RateUsTimer(), -1.0e38f);
  }
}

TEST(GameAdvertisementManagerEvents, ASubscriberThatIsGoneIsSkippedAndOneCanUnsubscribe) {
  AdFloor floor;
  struct Listener : engine::Component {
    int* heard = nullptr;
    void Heard() { ++*heard; }
  };
  int heardGone = 0, heardKept = 0;
  auto* gone = engine::GameObject::Create("Gone")->AddComponent<Listener>();
  gone->heard = &heardGone;
  auto* kept = engine::GameObject::Create("Kept")->AddComponent<Listener>();
  kept->heard = &heardKept;
  auto& event = floor.ads->RewardedShown;
  event.Subscribe(engine::Delegate<>::Bind<&Listener::Heard>(gone));
  event.Subscribe(engine::Delegate<>::Bind<&Listener::Heard>(kept));
  engine::Destroy(&gone->gameObject());
  floor.RunFrames(1);  // destruction happens at the end of the frame
  floor.ads->OnRewardedShown();
  EXPECT_EQ(heardGone, 0);
  EXPECT_EQ(heardKept, 1);
  event.Unsubscribe(engine::Delegate<>::Bind<&Listener::Heard>(kept));
  floor.ads->OnRewardedShown();
  EXPECT_EQ(heardKept, 1);
}

}  // namespace
}  // namespace game
