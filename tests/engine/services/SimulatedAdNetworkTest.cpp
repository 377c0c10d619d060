// The simulated mediation network: what each mode says to a caller and in what order,
// loads and retries, videos closed early or rewarded late, the banner's refreshes, and
// the same run again from the same seed; and the game time it holds in a frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/time/FrameLoop.h"

namespace {

using engine::AdFormat;
using engine::AdPresentation;
using engine::RewardedAdResult;
using engine::SimulatedAdNetwork;
using Mode = SimulatedAdNetwork::Settings::Mode;
using Events = std::vector<std::string>;

// The length of one tick. Tests that count frames rely on 60 of them making one second.
constexpr float kFrame = 1.0f / 60.0f;

// Settings without chance: every load fills (or none does), no failure odds.
SimulatedAdNetwork::Settings Certain(Mode mode, float videoSeconds = 2.0f) {
  SimulatedAdNetwork::Settings s;
  s.mode = mode;
  s.videoSeconds = videoSeconds;
  return s;
}

// A network with every event written down as a short line, in order.
struct Recorded {
  // The handlers capture this, so a Recorded must stay where it was built. The settings are taken
  // by value: a test may change its own copy afterwards and build a second network from it.
  explicit Recorded(SimulatedAdNetwork::Settings settings)
      : ads(std::make_unique<SimulatedAdNetwork>(std::move(settings))) {
    auto& a = *ads;
    a.SdkInitialized.Add([this](const std::string&) { log.push_back("initialized"); });
    a.AdLoaded.Add([this](const std::string& unit) { log.push_back("loaded " + unit); });
    a.InterstitialShown.Add([this](const std::string&) { log.push_back("inter shown"); });
    a.InterstitialFailed.Add([this](const std::string&, const std::string& error) {
      log.push_back("inter failed: " + error);
    });
    a.InterstitialDismissed.Add([this](const std::string&) { log.push_back("inter dismissed"); });
    a.InterstitialAdClosed.Add([this] { log.push_back("inter closed"); });
    a.InterstitialRevenuePaid.Add(
        [this](const std::string&, const engine::AdInfo& info) { Paid("inter", info); });
    a.RewardedRevenuePaid.Add(
        [this](const std::string&, const engine::AdInfo& info) { Paid("rewarded", info); });
    a.BannerRevenuePaid.Add(
        [this](const std::string&, const engine::AdInfo& info) { Paid("banner", info); });
    a.RewardedVideoReceivedReward.Add([this](const std::string&, const engine::AdReward&,
                                             const engine::AdInfo&) { log.push_back("reward"); });
    // The rewarded result has a single callback that is assigned, unlike the events above, which
    // take further handlers through Add. A test that assigns its own callback would silence these
    // log lines.
    a.rewardedAdResultCallback = [this](RewardedAdResult r) {
      log.push_back(r == RewardedAdResult::Finished  ? "result Finished"
                    : r == RewardedAdResult::Skipped ? "result Skipped"
                                                     : "result Failed");
    };
  }

  // The three revenue events share this method. A call adds one log line, one amount and one
  // network name, so the lines ending in "revenue" and the entries of revenues stay in step;
  // ScriptedRun relies on that pairing.
  void Paid(const std::string& format, const engine::AdInfo& info) {
    log.push_back(format + " revenue");
    revenues.push_back(info.revenue);
    networks.push_back(info.networkName);
  }

  void Start() { ads->Init("key", {"rw-unit"}, {"banner-unit"}, {"inter-unit"}, false); }
  void Run(float seconds) {
    // Time is turned into whole ticks by rounding to the nearest: 2.5 s gives 150 ticks and 2.1 s
    // gives 126. Plain truncation could lose a tick when the division lands just below a whole
    // number.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
      ads->Tick(kFrame);
  }
  // Started and given time to load its first ads; the log starts empty.
  void Ready() {
    // Three seconds cover the start delay and the first load. Clearing the log removes
    // "initialized", so a test compares only what its own commands caused.
    Start();
    Run(3.0f);
    log.clear();
  }

  std::unique_ptr<SimulatedAdNetwork> ads;
  Events log;
  std::vector<double> revenues;
  std::vector<std::string> networks;
};

// --- what a caller hears, by mode and by what the viewer does ---

struct Sequence {
  const char* name;
  Mode mode;
  AdFormat format;
  // Measured against the 2 s video of the test below: 1.0 is an early close and 2.5 one after the
  // end.
  float closeAfter;  // seconds after the show; < 0: never closed by hand
  Events expected;
  bool stillCovers = false;  // the ad is still on screen at the end
};

class SimulatedAdSequence : public testing::TestWithParam<Sequence> {};

// Shows one ad, optionally closes it, then runs on for four seconds so that late or surplus events
// would also land in the log. The whole log is compared, which checks order and absence together.
TEST_P(SimulatedAdSequence, EventsArriveInTheWrappersOrder) {
  const Sequence& c = GetParam();
  Recorded r(Certain(c.mode, 2.0f));
  r.Ready();
  if (c.format == AdFormat::Interstitial)
    r.ads->ShowInterstitial();
  else
    r.ads->ShowRewardedVideo();
  // Events are raised from Tick and not from inside the show call, so a caller can finish its own
  // work before it hears an answer.
  EXPECT_TRUE(r.log.empty()) << "a command never raises an event itself";
  // Close is called even in the cases without fill, where no ad is up; it must then add nothing to
  // the log.
  if (c.closeAfter >= 0.0f) {
    r.Run(c.closeAfter);
    r.ads->Close();
  }
  r.Run(4.0f);
  EXPECT_EQ(r.log, c.expected);
  EXPECT_EQ(r.ads->IsShowingFullScreen(), c.stillCovers);
}

// The last argument names the tests after the name field. GoogleTest needs these names to be
// unique and made of letters and digits, so a new row must not use spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Modes, SimulatedAdSequence,
    testing::Values(
        Sequence{"InterstitialWatched",
                 Mode::Fill,
                 AdFormat::Interstitial,
                 2.5f,
                 {"inter shown", "inter revenue", "inter dismissed", "inter closed"}},
        // Before its countdown ends the close button is not there: the press does nothing.
        Sequence{"InterstitialClosePressedTooEarly",
                 Mode::Fill,
                 AdFormat::Interstitial,
                 1.0f,
                 {"inter shown", "inter revenue"},
                 true},
        Sequence{"InterstitialWithoutFill",
                 Mode::NoFill,
                 AdFormat::Interstitial,
                 2.5f,
                 {"inter failed: not loaded"}},
        Sequence{"RewardedWatched",
                 Mode::Fill,
                 AdFormat::Rewarded,
                 2.5f,
                 {"rewarded revenue", "reward", "result Finished"}},
        Sequence{"RewardedClosedEarly",
                 Mode::Fill,
                 AdFormat::Rewarded,
                 1.0f,
                 {"rewarded revenue", "result Skipped"}},
        Sequence{"RewardedWithoutFill", Mode::NoFill, AdFormat::Rewarded, 2.5f, {"result Failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatedAdNetwork, TheCountdownRunsThenTheCloseButtonComesAndTheNextAdLoads) {
  Recorded r(Certain(Mode::Fill, 3.0f));
  r.Ready();
  r.ads->ShowInterstitial();
  // Readiness drops as soon as the show is asked for, before a tick has run, so the same ad cannot
  // be asked for twice.
  EXPECT_FALSE(r.ads->IsInterstitialReady()) << "the loaded ad is used up";
  r.Run(1.0f);
  // Presentation is copied here and does not follow the network, so it has to be fetched again
  // after time has passed.
  AdPresentation p = r.ads->Presentation();
  EXPECT_EQ(p.kind, AdPresentation::Kind::Interstitial);
  EXPECT_NEAR(p.secondsLeft, 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(p.secondsTotal, 3.0f);
  EXPECT_FALSE(p.closable);
  EXPECT_FALSE(p.networkName.empty());
  // This brings the total to 3.1 s, a little past the 3 s video, so small errors in the summed
  // frame times cannot matter. The time left is then exactly zero and not negative.
  r.Run(2.1f);
  p = r.ads->Presentation();
  EXPECT_TRUE(p.closable);
  EXPECT_EQ(p.secondsLeft, 0.0f);
  r.ads->Close();
  EXPECT_FALSE(r.ads->IsShowingFullScreen());
  // The next load starts after the close and takes between one and two seconds: not ready after
  // the first second here, ready after the second.
  r.Run(1.0f);
  EXPECT_FALSE(r.ads->IsInterstitialReady()) << "the next one takes its load delay";
  r.Run(1.0f);
  EXPECT_TRUE(r.ads->IsInterstitialReady());
}

// Differs from the interstitial in two ways: the close button is there from the start, and closing
// before the end costs the reward. Reaching the end marks the reward as earned but leaves the ad
// on screen.
TEST(SimulatedAdNetwork, ARewardedVideoMayBeClosedAtAnyTimeAndEarnsOnlyAtItsEnd) {
  Recorded r(Certain(Mode::Fill, 3.0f));
  r.Ready();
  r.ads->ShowRewardedVideo();
  r.Run(1.0f);
  AdPresentation p = r.ads->Presentation();
  EXPECT_EQ(p.kind, AdPresentation::Kind::Rewarded);
  EXPECT_TRUE(p.closable);
  EXPECT_FALSE(p.rewardEarned);
  r.Run(2.1f);
  EXPECT_TRUE(r.ads->Presentation().rewardEarned);
  EXPECT_TRUE(r.ads->IsShowingFullScreen()) << "the viewer closes it";
  r.ads->Close();
  // One tick after the close is enough for the result to arrive.
  r.Run(kFrame);
  EXPECT_EQ(r.log, (Events{"rewarded revenue", "reward", "result Finished"}));
  EXPECT_EQ(r.ads->GetStats().rewards, 1);
  EXPECT_EQ(r.ads->GetStats().closedEarly, 0);
}

// With a length of zero the countdown is over on the first tick. An ad that closes itself shows,
// ends and reports within that tick; one closed by the viewer needs a Close and a second tick.
TEST(SimulatedAdNetwork, WithoutVideoTimeAShownAdIsOverOnTheNextTick) {
  for (const bool autoClose : {true, false}) {
    SCOPED_TRACE(autoClose ? "closes itself" : "the viewer closes");
    auto s = Certain(Mode::Fill, 0.0f);
    s.autoClose = autoClose;
    Recorded r(s);
    r.Ready();
    r.ads->ShowRewardedVideo();
    r.ads->Tick(kFrame);
    if (!autoClose) {
      EXPECT_TRUE(r.ads->Presentation().rewardEarned);
      r.ads->Close();
      r.ads->Tick(kFrame);
    }
    EXPECT_EQ(r.log, (Events{"rewarded revenue", "reward", "result Finished"}));
    // Emptied so that the interstitial's events can be compared on their own in the second half.
    r.log.clear();
    r.Run(2.0f);
    r.ads->ShowInterstitial();
    r.ads->Tick(kFrame);
    if (!autoClose) {
      r.ads->Close();
      r.ads->Tick(kFrame);
    }
    EXPECT_EQ(r.log, (Events{"inter shown", "inter revenue", "inter dismissed", "inter closed"}));
  }
}

TEST(SimulatedAdNetwork, AutoCloseWaitsForTheCountdown) {
  auto s = Certain(Mode::Fill, 2.0f);
  s.autoClose = true;
  Recorded r(s);
  r.Ready();
  r.ads->ShowRewardedVideo();
  // 1.9 s is 114 ticks, just short of the 120 the video lasts. The next 0.2 s passes the end,
  // where the ad closes and reports without a call to Close.
  r.Run(1.9f);
  EXPECT_TRUE(r.ads->IsShowingFullScreen());
  r.Run(0.2f);
  EXPECT_FALSE(r.ads->IsShowingFullScreen());
  EXPECT_EQ(r.log, (Events{"rewarded revenue", "reward", "result Finished"}));
}

// Three shows are asked for before any tick. The first takes the screen and the other two fail on
// the same tick, in the order they were asked. The interstitial failure carries a reason, while
// the rewarded one says only Failed.
TEST(SimulatedAdNetwork, AShowWhileAnotherAdCoversTheScreenFails) {
  Recorded r(Certain(Mode::Fill, 5.0f));
  r.Ready();
  r.ads->ShowRewardedVideo();
  r.ads->ShowInterstitial();
  r.ads->ShowRewardedVideo();
  r.Run(kFrame);
  EXPECT_EQ(r.log,
            (Events{"rewarded revenue", "inter failed: another ad is showing", "result Failed"}));
  EXPECT_EQ(r.ads->Presentation().kind, AdPresentation::Kind::Rewarded);
}

TEST(SimulatedAdNetwork, NothingLoadsBeforeTheStartAndTheStartAnswersOnce) {
  Recorded r(Certain(Mode::Fill));
  r.Run(5.0f);
  EXPECT_FALSE(r.ads->IsInterstitialReady());
  EXPECT_FALSE(r.ads->IsRewardedVideoAvailable());
  // A show before the start is answered like one without a loaded ad: it fails on the next tick
  // instead of waiting for the start.
  r.ads->ShowInterstitial();
  r.Run(kFrame);
  EXPECT_EQ(r.log, (Events{"inter failed: not loaded"}));
  r.log.clear();
  r.Start();
  // The second start while the first is still pending must not lead to a second "initialized"
  // event.
  r.Start();
  r.Run(0.2f);
  EXPECT_TRUE(r.log.empty()) << "the start takes its delay";
  r.Run(3.0f);
  EXPECT_EQ(r.log, (Events{"initialized"}));
  EXPECT_TRUE(r.ads->IsInterstitialReady());
  EXPECT_TRUE(r.ads->IsRewardedVideoAvailable());
}

// A handler that asks again at once hears the answer on the next Tick: no loop in a frame.
TEST(SimulatedAdNetwork, AShowAskedFromAHandlerIsAnsweredOnTheNextTick) {
  Recorded r(Certain(Mode::NoFill));
  r.Ready();
  // This handler is added beside the recording one, so the log still grows. Each failure asks for
  // another show; if that were answered within the same Tick, the call would never return. One
  // answer per tick gives 1, 2 and 3 lines.
  r.ads->InterstitialFailed.Add(
      [&](const std::string&, const std::string&) { r.ads->ShowInterstitial(); });
  r.ads->ShowInterstitial();
  for (int tick = 1; tick <= 3; ++tick) {
    r.ads->Tick(kFrame);
    EXPECT_EQ(r.log.size(), static_cast<std::size_t>(tick));
  }
}

// --- loading ---

TEST(SimulatedAdNetwork, WithoutFillTheRetriesBackOffUpToTheCap) {
  auto s = Certain(Mode::NoFill);
  s.loadSeconds = 1.0f;
  s.retrySeconds = 2.0f;
  s.retryMaxSeconds = 10.0f;
  Recorded r(s);
  r.Start();
  // Each answered load (1 s) is followed by the wait written down when it answered.
  std::vector<float> delays;
  std::vector<float> answeredAt;
  float now = 0.0f;
  // Six answers take well under a minute of simulated time. The limit of 120 s only keeps the loop
  // from running forever if loads stop being answered.
  while (delays.size() < 6 && now < 120.0f) {
    const int before = r.ads->GetStats().interstitial.noFills;
    r.ads->Tick(kFrame);
    now += kFrame;
    // A tick that leaves the counter unchanged answered no load. When it does rise, the wait for
    // the next retry has already been set and can be read at once.
    if (r.ads->GetStats().interstitial.noFills == before) continue;
    delays.push_back(r.ads->RetryDelay(AdFormat::Interstitial));
    answeredAt.push_back(now);
  }
  // Begins at the second answer, because the first also includes the start delay. The tolerance of
  // 0.05 s is three frames.
  for (std::size_t i = 1; i < answeredAt.size(); ++i)
    EXPECT_NEAR(answeredAt[i] - answeredAt[i - 1], delays[i - 1] + s.loadSeconds, 0.05f);
  EXPECT_EQ(delays, (std::vector<float>{2.0f, 4.0f, 8.0f, 10.0f, 10.0f, 10.0f}));
  EXPECT_EQ(r.ads->GetStats().interstitial.noFills, 6);
  EXPECT_EQ(r.ads->GetStats().interstitial.fills, 0);
}

TEST(SimulatedAdNetwork, AFillEndsTheBackOff) {
  SimulatedAdNetwork::Settings s;
  s.mode = Mode::Random;
  s.fillRate = 0.5f;
  s.seed = 7;
  Recorded r(s);
  r.Start();
  int fills = 0;
  // Ten minutes of simulated time in 36000 ticks, long enough for both outcomes to occur well over
  // ten times with this seed.
  for (int i = 0; i < 60 * 600; ++i) {
    r.ads->Tick(kFrame);
    if (r.ads->IsInterstitialReady()) {
      ++fills;
      EXPECT_EQ(r.ads->RetryDelay(AdFormat::Interstitial), 0.0f);
      // Showing the ad at once uses it up, so it is counted once and the next load can begin.
      r.ads->ShowInterstitial();
    }
    // Called after each tick without checking for an ad; it has no effect until there is one that
    // may be closed.
    r.ads->Close();
  }
  EXPECT_GT(fills, 10);
  EXPECT_GT(r.ads->GetStats().interstitial.noFills, 10);
}

// The error odds are drawn first and the fill rate applies to the rest. With 0.85 and 0.03, of 100
// loads about 3 fail outright and about 82 of the other 97 fill.
struct FillCase {
  float fillRate;
  float loadErrorOdds;
};

class SimulatedAdFillRate : public testing::TestWithParam<FillCase> {};

TEST_P(SimulatedAdFillRate, LoadsFillAtTheConfiguredRate) {
  SimulatedAdNetwork::Settings s;
  s.mode = Mode::Random;
  s.fillRate = GetParam().fillRate;
  s.loadErrorOdds = GetParam().loadErrorOdds;
  s.displayErrorOdds = 0.0f;
  s.videoSeconds = 0.0f;
  s.autoClose = true;
  // Very short loads and waits, with videos of no length that close themselves, pack thousands of
  // loads into the 400 simulated seconds below.
  s.loadSeconds = 0.05f;
  s.retrySeconds = s.retryMaxSeconds = 0.05f;
  // A fixed seed makes the sampled shares the same on each run, so the tolerances cannot fail by
  // chance now and then.
  s.seed = 12345;
  SimulatedAdNetwork ads(s);
  ads.Init("key", {}, {}, {}, false);
  for (int i = 0; i < 20000; ++i) {
    ads.Tick(0.02f);
    // A ready ad must be shown or its format would stop loading and the sample would stay small.
    if (ads.IsInterstitialReady()) ads.ShowInterstitial();
    if (ads.IsRewardedVideoAvailable()) ads.ShowRewardedVideo();
  }
  int loads = 0, fills = 0, errors = 0;
  for (const auto* f : {&ads.GetStats().interstitial, &ads.GetStats().rewarded}) {
    loads += f->fills + f->noFills + f->loadErrors;
    fills += f->fills;
    errors += f->loadErrors;
  }
  // The sample size backs the tolerances: at a rate of 0.5, 4000 loads give a standard deviation
  // of about 0.008, well inside the 0.03 allowed.
  ASSERT_GT(loads, 4000);
  const double errorShare = static_cast<double>(errors) / loads;
  EXPECT_NEAR(errorShare, GetParam().loadErrorOdds, 0.02);
  // A load that did not fail outright fills by the rate.
  EXPECT_NEAR(static_cast<double>(fills) / (loads - errors), GetParam().fillRate, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Rates, SimulatedAdFillRate,
                         testing::Values(FillCase{0.85f, 0.03f}, FillCase{0.5f, 0.0f},
                                         FillCase{0.1f, 0.2f}, FillCase{1.0f, 0.0f}));

// The two kinds of error differ in when they strike. A display error hits an ad that loaded and
// was ready, and the caller hears of it; a load error leaves nothing ready and shows up in the
// stats.
TEST(SimulatedAdNetwork, LoadErrorsAndDisplayErrorsReachTheCaller) {
  SimulatedAdNetwork::Settings s;
  s.mode = Mode::Random;
  s.fillRate = 1.0f;
  s.loadErrorOdds = 0.0f;
  s.displayErrorOdds = 1.0f;
  Recorded r(s);
  r.Ready();
  ASSERT_TRUE(r.ads->IsInterstitialReady());
  r.ads->ShowInterstitial();
  r.ads->ShowRewardedVideo();
  r.Run(kFrame);
  EXPECT_EQ(r.log, (Events{"inter failed: display error", "result Failed"}));
  EXPECT_FALSE(r.ads->IsShowingFullScreen());
  EXPECT_EQ(r.ads->GetStats().interstitial.displayErrors, 1);
  EXPECT_EQ(r.ads->GetStats().rewarded.displayErrors, 1);
  r.Run(3.0f);
  EXPECT_TRUE(r.ads->IsInterstitialReady()) << "a failed display loads the next ad";

  s.displayErrorOdds = 0.0f;
  s.loadErrorOdds = 1.0f;
  // A second network is needed because the first keeps the settings it was built with; changing s
  // does not reach it.
  Recorded failing(s);
  failing.Ready();
  EXPECT_FALSE(failing.ads->IsInterstitialReady());
  EXPECT_GT(failing.ads->GetStats().interstitial.loadErrors, 0);
  EXPECT_EQ(failing.ads->GetStats().interstitial.fills, 0);
}

// --- the late reward ---

TEST(SimulatedAdNetwork, ALateRewardComesAboutASecondAfterASkippedResult) {
  SimulatedAdNetwork::Settings s;
  s.mode = Mode::Random;
  s.fillRate = 1.0f;
  s.loadErrorOdds = s.displayErrorOdds = 0.0f;
  s.lateRewardOdds = 1.0f;
  s.videoSeconds = 2.0f;
  Recorded r(s);
  r.Ready();
  r.ads->ShowRewardedVideo();
  // The video has run its 2 s, so the reward is earned, yet the close is first reported as
  // Skipped. The reward event follows between 0.5 and 1.1 s after the close, so a caller must not
  // treat Skipped as final.
  r.Run(2.1f);
  EXPECT_TRUE(r.ads->Presentation().rewardEarned);
  r.ads->Close();
  r.Run(0.5f);
  EXPECT_EQ(r.log, (Events{"rewarded revenue", "result Skipped"}));
  EXPECT_FALSE(r.ads->IsRewardedVideoAvailable()) << "the next video waits for the report";
  r.Run(0.6f);
  EXPECT_EQ(r.log, (Events{"rewarded revenue", "result Skipped", "reward"}));
  EXPECT_EQ(r.ads->GetStats().lateRewards, 1);
  r.Run(3.0f);
  EXPECT_TRUE(r.ads->IsRewardedVideoAvailable());
}

// The length is left at its default, which has to be longer than the one second before the close.
// Five more seconds are enough for a late reward to appear if one had been scheduled wrongly.
TEST(SimulatedAdNetwork, AVideoClosedEarlyNeverRewardsEvenWhenItsRewardWouldBeLate) {
  SimulatedAdNetwork::Settings s;
  s.mode = Mode::Random;
  s.fillRate = 1.0f;
  s.loadErrorOdds = s.displayErrorOdds = 0.0f;
  s.lateRewardOdds = 1.0f;
  Recorded r(s);
  r.Ready();
  r.ads->ShowRewardedVideo();
  r.Run(1.0f);
  r.ads->Close();
  r.Run(5.0f);
  EXPECT_EQ(r.log, (Events{"rewarded revenue", "result Skipped"}));
  EXPECT_EQ(r.ads->GetStats().rewards, 0);
  EXPECT_EQ(r.ads->GetStats().closedEarly, 1);
}

// --- the banner ---

TEST(SimulatedAdNetwork, TheBannerLoadsShowsAndRefreshesWithRevenueUntilDestroyed) {
  auto s = Certain(Mode::Fill);
  s.bannerRefreshSeconds = 30.0f;
  Recorded r(s);
  r.ads->LoadBanner();  // before the start: it loads once the network is up
  r.Start();
  r.Run(3.0f);
  // AdLoaded is raised for the banner but not for the interstitial and the rewarded video,
  // although they load in the same three seconds.
  EXPECT_EQ(r.log, (Events{"initialized", "loaded banner-unit"}));
  r.log.clear();
  r.ads->ShowBanner();
  EXPECT_TRUE(r.ads->Presentation().bannerShown);
  EXPECT_FALSE(r.ads->Presentation().networkName.empty());
  EXPECT_FALSE(r.ads->IsShowingFullScreen()) << "a banner does not hold the game";
  // With a refresh after 30 s, the banner pays at about 0, 30, 60 and 90 s, which makes four lines
  // within 95 s. A refresh also counts as a new showing in the stats.
  r.Run(95.0f);
  EXPECT_EQ(r.log, (Events(4, "banner revenue")));
  for (double revenue : r.revenues) {
    EXPECT_GT(revenue, 0.0);
    EXPECT_LT(revenue, 0.01);
  }
  r.ads->DestroyBanner();
  EXPECT_FALSE(r.ads->Presentation().bannerShown);
  // Two refresh periods pass after the banner is destroyed, and neither may add revenue.
  r.Run(60.0f);
  EXPECT_EQ(r.log.size(), 4u);
  EXPECT_EQ(r.ads->GetStats().banner.shown, 4);
}

TEST(SimulatedAdNetwork, ABannerWithoutFillNeverLoadsAndShowsNothing) {
  Recorded r(Certain(Mode::NoFill));
  r.Ready();
  r.ads->LoadBanner();
  r.Run(60.0f);
  // Asking to show a banner that never loaded leaves it hidden and raises no event. The load
  // itself is retried, which the count of failed fills below confirms.
  r.ads->ShowBanner();
  r.Run(1.0f);
  EXPECT_TRUE(r.log.empty());
  EXPECT_FALSE(r.ads->Presentation().bannerShown);
  EXPECT_GT(r.ads->GetStats().banner.noFills, 2);
}

// --- seeds ---

// A run of a random network driven by a fixed script of shows and closes.
Events ScriptedRun(std::uint32_t seed, SimulatedAdNetwork::Stats* stats = nullptr) {
  SimulatedAdNetwork::Settings s;
  s.mode = Mode::Random;
  s.fillRate = 0.6f;
  s.loadErrorOdds = s.displayErrorOdds = s.lateRewardOdds = 0.2f;
  s.videoSeconds = 1.0f;
  s.seed = seed;
  Recorded r(s);
  r.Start();
  r.ads->LoadBanner();
  // Shows the banner from inside the event that reports its load, so banner revenue becomes part
  // of the compared log.
  r.ads->AdLoaded.Add([&](const std::string&) { r.ads->ShowBanner(); });
  for (int i = 0; i < 60 * 300; ++i) {
    r.ads->Tick(kFrame);
    if (i % 180 == 0) r.ads->ShowRewardedVideo();
    if (i % 180 == 90) r.ads->ShowInterstitial();
    // Rewarded videos closed before and after their end; interstitials after theirs.
    if (i % 180 == 20 + (i / 180) % 60 || i % 180 == 170) r.ads->Close();
  }
  std::size_t paid = 0;
  // Walks lines and amounts together: the first revenue line gets revenues[0], the next
  // revenues[1]. Using at would throw if there were more lines than amounts.
  for (std::string& line : r.log)
    if (line.ends_with("revenue")) line += " " + std::to_string(r.revenues.at(paid++));
  if (stats) *stats = r.ads->GetStats();
  return r.log;
}

TEST(SimulatedAdNetwork, TheSameSeedReplaysTheSameNetwork) {
  SimulatedAdNetwork::Stats first, again;
  const Events a = ScriptedRun(42, &first);
  const Events b = ScriptedRun(42, &again);
  EXPECT_EQ(a, b);
  EXPECT_EQ(first.interstitial.fills, again.interstitial.fills);
  EXPECT_EQ(first.rewarded.revenue, again.rewarded.revenue);
  // Another seed must give another log; otherwise equal logs above could just mean that the seed
  // is ignored.
  EXPECT_NE(ScriptedRun(43), a);
  // The script met the paths it is there for.
  EXPECT_GT(first.rewarded.shown, 5);
  EXPECT_GT(first.closedEarly, 0);
  EXPECT_GT(first.interstitial.noFills + first.interstitial.loadErrors, 0);
}

// --- modes from the command line ---

struct ModeText {
  // The refused rows fill in mode and fillRate only to complete the struct; the test does not look
  // at them.
  const char* text;
  bool ok;
  Mode mode;
  float fillRate;
};

// A rate may follow only "random", and both ends of 0 to 1 are allowed. Text left over after the
// number, a missing number, nan and a capital letter are refused. Without a rate, "random" takes
// the default from Settings.
TEST(SimulatedAdNetwork, ModeTextsParseOrAreRefused) {
  const ModeText cases[] = {
      {"fill", true, Mode::Fill, 1.0f},
      {"nofill", true, Mode::NoFill, 0.0f},
      {"random", true, Mode::Random, SimulatedAdNetwork::Settings{}.fillRate},
      {"random:0.5", true, Mode::Random, 0.5f},
      {"random:0", true, Mode::Random, 0.0f},
      {"random:1", true, Mode::Random, 1.0f},
      {"random:1.5", false, Mode::Fill, 0.0f},
      {"random:-0.1", false, Mode::Fill, 0.0f},
      {"random:", false, Mode::Fill, 0.0f},
      {"random:0.5x", false, Mode::Fill, 0.0f},
      {"random:nan", false, Mode::Fill, 0.0f},
      {"Fill", false, Mode::Fill, 0.0f},
      {"", false, Mode::Fill, 0.0f},
      {"fill:0.5", false, Mode::Fill, 0.0f},
  };
  for (const ModeText& c : cases) {
    SCOPED_TRACE(c.text);
    Mode mode = Mode::Fill;
    // No accepted text gives -1, so a parse that succeeds without writing the rate is noticed.
    float rate = -1.0f;
    ASSERT_EQ(SimulatedAdNetwork::ParseMode(c.text, mode, rate), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(mode, c.mode);
    EXPECT_FLOAT_EQ(rate, c.fillRate);
  }
}

// Settings that make no sense fall back to their defaults: a zero back-off would retry
// every frame, a negative video would never end.
TEST(SimulatedAdNetwork, SenselessSettingsFallBack) {
  auto s = Certain(Mode::NoFill);
  s.retrySeconds = 0.0f;
  s.videoSeconds = -3.0f;
  s.fillRate = NAN;
  SimulatedAdNetwork ads(s);
  const SimulatedAdNetwork::Settings defaults;
  EXPECT_EQ(ads.GetSettings().retrySeconds, defaults.retrySeconds);
  EXPECT_EQ(ads.GetSettings().videoSeconds, defaults.videoSeconds);
  EXPECT_EQ(ads.GetSettings().fillRate, defaults.fillRate);
}

}  // namespace

// --- in a world's frame loop ---

namespace frames {

// The world's game time stands still for exactly the video's length while an ad covers it,
// and a headless network (no video time, closing itself) costs the game no frame at all.
TEST(SimulatedAdNetworkInTheFrameLoop, GameTimeStopsForTheVideoAndGoesOnAfter) {
  const struct {
    float videoSeconds;
    int framesHeld;
  } cases[] = {{2.0f, 120}, {0.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.videoSeconds);
    engine::World world;
    engine::FrameLoop loop{world};
    auto s = Certain(Mode::Fill, c.videoSeconds);
    s.autoClose = true;
    auto network = std::make_shared<SimulatedAdNetwork>(s);
    // Installing the network in the world is what makes the frame loop drive it; this test never
    // calls Tick itself.
    engine::Services::Of(world).Install({.adMediation = network});
    network->Init("key", {}, {}, {}, false);
    // 180 frames are three seconds of game time, enough for the start and the first load.
    loop.RunFrames(180, kFrame);
    ASSERT_TRUE(network->IsRewardedVideoAvailable());
    int result = -1;
    network->rewardedAdResultCallback = [&](RewardedAdResult r) { result = static_cast<int>(r); };
    network->ShowRewardedVideo();
    int held = 0;
    // Runs until the result callback sets a value of zero or more, with a limit of 600 frames so
    // that a missing answer fails the test and does not hang it.
    for (int i = 0; i < 600 && result < 0; ++i) {
      const double t = world.TimeData().time;
      loop.RunFrame(kFrame);
      // A held frame leaves the time untouched, so exact equality is the right test. A 2 s video
      // holds about 120 frames; two frames of slack cover the ones where it begins and ends.
      if (world.TimeData().time == t) ++held;
    }
    EXPECT_EQ(result, static_cast<int>(RewardedAdResult::Finished));
    EXPECT_NEAR(held, c.framesHeld, 2);
    const double after = world.TimeData().time;
    loop.RunFrames(60, kFrame);
    EXPECT_NEAR(world.TimeData().time - after, 1.0, 0.01) << "the game goes on";
  }
}

}  // namespace frames
