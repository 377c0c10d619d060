// A local stand-in for a mediation network: nothing leaves the machine, yet the game meets
// every path a real network offers — fills and no fills after a load delay, load errors with
// a growing retry back-off, display errors, videos with a countdown, rewarded videos closed
// early, a reward reported after the result, a banner that refreshes.
//
// It lives on real time only: Tick(realSeconds) advances it and delivers what happened
// meanwhile. Commands change its state at once but never raise an event themselves; their
// outcome arrives on the next Tick. Its own seeded generator decides every outcome, so a
// seed replays the same network without touching the game's random stream.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdMediation.h"

namespace engine {

class SimulatedAdNetwork final : public AdMediation {
 public:
  struct Settings {
    enum class Mode { Fill, NoFill, Random };
    Mode mode = Mode::Random;
    float fillRate = 0.85f;          // Random: share of loads that fill
    float loadSeconds = 1.5f;        // one load's wait
    float loadJitter = 0.4f;         // Random: each load waits loadSeconds × (1 ± jitter)
    float initSeconds = 0.3f;        // Init → SdkInitialized
    float videoSeconds = 5.0f;       // interstitial countdown; rewarded video length
    float loadErrorOdds = 0.03f;     // Random: a load fails outright
    float displayErrorOdds = 0.02f;  // Random: a show command fails
    float lateRewardOdds = 0.05f;    // Random: the reward comes after a Skipped result
    float lateRewardSeconds = 1.0f;
    float retrySeconds = 2.0f;      // first retry after a failed load; doubles each time
    float retryMaxSeconds = 60.0f;  // the back-off's cap
    float bannerRefreshSeconds = 30.0f;
    // The viewer closes a full-screen ad as soon as its countdown ends (headless runs,
    // the window's autoplay).
    bool autoClose = false;
    std::uint32_t seed = 1;
    std::string logName = "SimulatedAds";
  };

  // What happened over the run, for the run report.
  struct FormatStats {
    int loadRequests = 0;
    int fills = 0;
    int noFills = 0;
    int loadErrors = 0;
    int showRequests = 0;
    int notReady = 0;
    int displayErrors = 0;
    int shown = 0;  // impressions (a banner: the first show and each refresh)
    double revenue = 0.0;
  };
  struct Stats {
    FormatStats interstitial, rewarded, banner;
    int closedEarly = 0;  // rewarded videos closed before their end
    int rewards = 0;      // reward reports
    int lateRewards = 0;  // of those, after a Skipped result
  };

  // The mode's name on the command line: "fill", "nofill", "random".
  static const char* ModeName(Settings::Mode mode);
  // "fill", "nofill", "random" or "random:RATE" (RATE in [0, 1]); false on anything else.
  static bool ParseMode(std::string_view text, Settings::Mode& mode, float& fillRate);

  SimulatedAdNetwork() : SimulatedAdNetwork(Settings{}) {}
  explicit SimulatedAdNetwork(Settings settings);

  void Init(const std::string& appKey, const std::vector<std::string>& rewardedVideoAdUnits,
            const std::vector<std::string>& bannerAdUnits,
            const std::vector<std::string>& interstitialAdUnits, bool isDebugEnabled) override;
  bool IsInterstitialReady() override;
  bool IsRewardedVideoAvailable() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  void LoadBanner() override;
  void ShowBanner() override;
  void DestroyBanner() override;

  void Tick(float realSeconds) override;
  AdPresentation Presentation() const override;
  void Close() override;

  const Settings& GetSettings() const { return _settings; }
  // Init has been called.
  bool Started() const { return _initStarted; }
  const Stats& GetStats() const { return _stats; }
  // The wait before the slot's next load after a failed one (0 while none failed).
  float RetryDelay(AdFormat format) const { return SlotOf(format)._retryDelay; }

 private:
  // One ad unit's load state.
  struct Slot {
    enum class State { Idle, Loading, Loaded, WaitingRetry };
    State _state = State::Idle;
    float _timer = 0.0f;       // until the load answers or the retry starts
    float _retryDelay = 0.0f;  // the current back-off (0: the last load did not fail)
    std::string _unit;
    std::string _network;  // who filled the loaded ad
  };
  // The full-screen ad on screen.
  struct Showing {
    AdPresentation::Kind _kind = AdPresentation::Kind::None;
    float _left = 0.0f;
    float _total = 0.0f;
    bool _ended = false;       // the countdown has run out
    bool _lateReward = false;  // rewarded: the reward report comes after the result
    std::string _network;
  };

  Slot& SlotOf(AdFormat format);
  const Slot& SlotOf(AdFormat format) const;
  FormatStats& StatsOf(AdFormat format);
  static const char* FormatName(AdFormat format);

  void StartLoad(AdFormat format);
  void AdvanceSlot(AdFormat format, float seconds);
  void AnswerLoad(AdFormat format);
  void AdvanceShowing(float seconds);
  void AdvanceBanner(float seconds);
  void EndShowing();

  bool Roll(float odds);
  float Uniform01();
  double Revenue(AdFormat format);
  const char* PickNetwork();
  void Post(std::function<void()> event) { _outbox.push_back(std::move(event)); }

  Settings _settings;
  std::mt19937 _rng;
  Stats _stats;
  bool _initStarted = false;
  bool _initialized = false;
  float _initTimer = 0.0f;
  Slot _interstitial, _rewarded, _banner;
  Showing _showing;
  bool _bannerShown = false;
  bool _bannerLoadAsked = false;
  float _bannerRefreshTimer = 0.0f;
  std::string _bannerNetwork;
  // A reward report owed after a Skipped result: seconds until it goes (< 0: none).
  float _lateRewardTimer = -1.0f;
  std::string _lateRewardNetwork;
  // Events raised by commands and by time, delivered by the next Tick in order.
  std::vector<std::function<void()>> _outbox;
};

}  // namespace engine
