// Sections: settings and modes — commands — time (Tick) — loading — the ad on screen —
// the banner — outcomes drawn from the generator.
#include "engine/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A setting that is not a finite number at least 0 keeps its default.
void KeepSane(float& value, float fallback) {
  // The finite test is needed for NaN, which compares false with everything and would pass the
  // range check alone.
  if (!std::isfinite(value) || value < 0.0f) value = fallback;
}
void KeepOdds(float& value, float fallback) {
  if (!std::isfinite(value) || value < 0.0f || value > 1.0f) value = fallback;
}

}  // namespace

// --- settings and modes ---

const char* SimulatedAdNetwork::ModeName(Settings::Mode mode) {
  switch (mode) {
    case Settings::Mode::Fill:
      return "fill";
    case Settings::Mode::NoFill:
      return "nofill";
    case Settings::Mode::Random:
      return "random";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "random";
}

// Both outputs are written only on success, so a caller's earlier mode and rate survive a bad
// text. Plain "random" puts the rate back to the Settings default of 0.85 instead of keeping the
// one passed in.
bool SimulatedAdNetwork::ParseMode(std::string_view text, Settings::Mode& mode, float& fillRate) {
  if (text == "fill") {
    mode = Settings::Mode::Fill;
    fillRate = 1.0f;
    return true;
  }
  if (text == "nofill") {
    mode = Settings::Mode::NoFill;
    fillRate = 0.0f;
    return true;
  }
  if (text == "random") {
    mode = Settings::Mode::Random;
    fillRate = Settings{}.fillRate;
    return true;
  }
  constexpr std::string_view kRandomWithRate = "random:";
  if (!text.starts_with(kRandomWithRate)) return false;
  const std::string_view rate = text.substr(kRandomWithRate.size());
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(rate.data(), rate.data() + rate.size(), value);
  // The number must use up the whole rest of the text: "random:0.5" gives 0.5, while "random:0.5x"
  // stops at the x and is refused, as are "random:" and "random:1.5".
  if (rate.empty() || ec != std::errc() || end != rate.data() + rate.size() ||
      !std::isfinite(value) || value < 0.0f || value > 1.0f)
    return false;
  mode = Settings::Mode::Random;
  fillRate = value;
  return true;
}

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings)
    : _settings(std::move(settings)), _rng(_settings.seed) {
  // Checked after the generator is seeded, which is fine because the seed needs no check.
  // _settings is declared before _rng, so it is already filled when the seed is read from it.
  const Settings defaults;
  KeepOdds(_settings.fillRate, defaults.fillRate);
  KeepOdds(_settings.loadJitter, defaults.loadJitter);
  KeepOdds(_settings.loadErrorOdds, defaults.loadErrorOdds);
  KeepOdds(_settings.displayErrorOdds, defaults.displayErrorOdds);
  KeepOdds(_settings.lateRewardOdds, defaults.lateRewardOdds);
  KeepSane(_settings.loadSeconds, defaults.loadSeconds);
  KeepSane(_settings.initSeconds, defaults.initSeconds);
  KeepSane(_settings.videoSeconds, defaults.videoSeconds);
  KeepSane(_settings.lateRewardSeconds, defaults.lateRewardSeconds);
  KeepSane(_settings.retrySeconds, defaults.retrySeconds);
  KeepSane(_settings.retryMaxSeconds, defaults.retryMaxSeconds);
  KeepSane(_settings.bannerRefreshSeconds, defaults.bannerRefreshSeconds);
  // A back-off of nothing would retry every frame.
  if (_settings.retrySeconds <= 0.0f) _settings.retrySeconds = defaults.retrySeconds;
  // The cap may not lie below the first wait: a retry of 90 s with a cap of 60 s raises the cap to
  // 90 s.
  _settings.retryMaxSeconds = std::max(_settings.retryMaxSeconds, _settings.retrySeconds);
  if (_settings.bannerRefreshSeconds <= 0.0f)
    _settings.bannerRefreshSeconds = defaults.bannerRefreshSeconds;
  // These names stay in use for a format whose unit list is empty in Init.
  _interstitial._unit = "sim-interstitial";
  _rewarded._unit = "sim-rewarded";
  _banner._unit = "sim-banner";
}

// --- commands ---

void SimulatedAdNetwork::Init(const std::string& appKey,
                              const std::vector<std::string>& rewardedVideoAdUnits,
                              const std::vector<std::string>& bannerAdUnits,
                              const std::vector<std::string>& interstitialAdUnits,
                              bool isDebugEnabled) {
  if (_initStarted) {
    Log::Warn("{}: started already; the second start changes nothing", _settings.logName);
    return;
  }
  // Only starts the countdown; the network becomes ready in a Tick, even with an initSeconds of 0.
  // Just the first unit of each list is used, since there is one slot per format.
  _initStarted = true;
  _initTimer = _settings.initSeconds;
  if (!rewardedVideoAdUnits.empty()) _rewarded._unit = rewardedVideoAdUnits.front();
  if (!bannerAdUnits.empty()) _banner._unit = bannerAdUnits.front();
  if (!interstitialAdUnits.empty()) _interstitial._unit = interstitialAdUnits.front();
  Log::Info("{}: simulated network starting ({}, fill rate {:.2f}, {:.1f} s per video)",
            _settings.logName, ModeName(_settings.mode), _settings.fillRate,
            _settings.videoSeconds);
}

// Looks at the slot alone, so it can be true while another full-screen ad is up, when a show
// request would still fail.
bool SimulatedAdNetwork::IsInterstitialReady() {
  return _interstitial._state == Slot::State::Loaded;
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() {
  return _rewarded._state == Slot::State::Loaded;
}

// Each request ends in either one failure event or a shown event followed by a revenue event. A
// refusal because of another ad leaves a loaded interstitial in its slot for a later try.
void SimulatedAdNetwork::ShowInterstitial() {
  FormatStats& stats = _stats.interstitial;
  ++stats.showRequests;
  const std::string unit = _interstitial._unit;
  // The event runs in a later Tick, so the unit is captured by value. The error can stay a bare
  // pointer because the callers pass string literals, which outlive the event.
  auto fail = [this, unit](const char* error) {
    Post([this, unit, error] { InterstitialFailed.Invoke(unit, error); });
  };
  if (_showing._kind != AdPresentation::Kind::None) {
    ++stats.notReady;
    fail("another ad is showing");
    return;
  }
  if (_interstitial._state != Slot::State::Loaded) {
    ++stats.notReady;
    fail("not loaded");
    return;
  }
  // The mode is tested first so that the fixed modes draw nothing here. A display error uses up
  // the loaded ad: StartLoad puts the slot back to Loading.
  if (_settings.mode == Settings::Mode::Random && Roll(_settings.displayErrorOdds)) {
    ++stats.displayErrors;
    Log::Warn("{}: interstitial {}: display error", _settings.logName, unit);
    fail("display error");
    StartLoad(AdFormat::Interstitial);
    return;
  }
  _showing = Showing{AdPresentation::Kind::Interstitial,
                     _settings.videoSeconds,
                     _settings.videoSeconds,
                     false,
                     false,
                     _interstitial._network};
  // An idle slot is skipped by AdvanceSlot, so nothing loads behind the ad on screen; Close starts
  // the next load.
  _interstitial._state = Slot::State::Idle;
  ++stats.shown;
  const AdInfo info{unit, _showing._network, "interstitial", Revenue(AdFormat::Interstitial)};
  stats.revenue += info.revenue;
  Post([this, unit] { InterstitialShown.Invoke(unit); });
  Post([this, unit, info] { InterstitialRevenuePaid.Invoke(unit, info); });
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  FormatStats& stats = _stats.rewarded;
  ++stats.showRequests;
  // The callback is looked up when the event runs, not when it is posted, so one set or cleared in
  // between takes effect.
  auto fail = [this] {
    Post([this] {
      if (rewardedAdResultCallback) rewardedAdResultCallback(RewardedAdResult::Failed);
    });
  };
  if (_showing._kind != AdPresentation::Kind::None || _rewarded._state != Slot::State::Loaded) {
    ++stats.notReady;
    fail();
    return;
  }
  if (_settings.mode == Settings::Mode::Random && Roll(_settings.displayErrorOdds)) {
    ++stats.displayErrors;
    Log::Warn("{}: rewarded video {}: display error", _settings.logName, _rewarded._unit);
    fail();
    StartLoad(AdFormat::Rewarded);
    return;
  }
  // Decided at the start but acted on at the end: AdvanceShowing then holds back the reward, and
  // Close arms the late report. A video closed early gives no reward whatever was drawn.
  const bool late = _settings.mode == Settings::Mode::Random && Roll(_settings.lateRewardOdds);
  _showing = Showing{AdPresentation::Kind::Rewarded,
                     _settings.videoSeconds,
                     _settings.videoSeconds,
                     false,
                     late,
                     _rewarded._network};
  _rewarded._state = Slot::State::Idle;
  ++stats.shown;
  const std::string unit = _rewarded._unit;
  const AdInfo info{unit, _showing._network, "rewarded", Revenue(AdFormat::Rewarded)};
  stats.revenue += info.revenue;
  // Only revenue is reported here; the result callback waits for Close.
  Post([this, unit, info] { RewardedRevenuePaid.Invoke(unit, info); });
}

void SimulatedAdNetwork::LoadBanner() {
  // Remembered so that a request made before the network is ready is carried out by the Tick that
  // finishes the start.
  _bannerLoadAsked = true;
  if (!_initialized) return;  // the load starts with the network
  switch (_banner._state) {
    case Slot::State::Idle:
      StartLoad(AdFormat::Banner);
      break;
    case Slot::State::Loaded: {
      // Already there: answer again, as a network does for a repeated load.
      const std::string unit = _banner._unit;
      Post([this, unit] { AdLoaded.Invoke(unit); });
      break;
    }
    // An answer is already on its way. Starting again would reset the wait and count a second
    // request.
    case Slot::State::Loading:
    case Slot::State::WaitingRetry:
      break;
  }
}

void SimulatedAdNetwork::ShowBanner() {
  if (_bannerShown) return;
  if (_banner._state != Slot::State::Loaded) {
    Log::Info("{}: banner {} shown before it loaded; nothing to show", _settings.logName,
              _banner._unit);
    return;
  }
  // The slot stays Loaded while the banner is up, unlike a full-screen ad's slot, and refreshes do
  // not go through a new load.
  _bannerShown = true;
  _bannerNetwork = _banner._network;
  _bannerRefreshTimer = _settings.bannerRefreshSeconds;
  const std::string unit = _banner._unit;
  ++_stats.banner.shown;
  const AdInfo info{unit, _bannerNetwork, "banner", Revenue(AdFormat::Banner)};
  _stats.banner.revenue += info.revenue;
  Post([this, unit, info] { BannerRevenuePaid.Invoke(unit, info); });
}

// Going idle also drops a load or retry under way, since AdvanceSlot ignores idle slots. Events
// already posted for the banner are still delivered by the next Tick.
void SimulatedAdNetwork::DestroyBanner() {
  _bannerShown = false;
  _bannerLoadAsked = false;
  _bannerNetwork.clear();
  _banner._state = Slot::State::Idle;
  _banner._retryDelay = 0.0f;
}

void SimulatedAdNetwork::Close() {
  using Kind = AdPresentation::Kind;
  if (_showing._kind == Kind::Interstitial) {
    if (!_showing._ended) return;  // the countdown runs: no close button yet
    const std::string unit = _interstitial._unit;
    Post([this, unit] { InterstitialDismissed.Invoke(unit); });
    Post([this] { InterstitialAdClosed.Invoke(); });
    // Clears the screen before the reload; the new load's wait begins here, so the time the ad was
    // up does not count towards it.
    EndShowing();
    StartLoad(AdFormat::Interstitial);
    return;
  }
  if (_showing._kind != Kind::Rewarded) return;
  RewardedAdResult result = RewardedAdResult::Finished;
  bool reloadNow = true;
  // EndShowing wipes _ended, _lateReward and _network, so whatever depends on them must be settled
  // before it is called.
  if (!_showing._ended) {
    ++_stats.closedEarly;
    result = RewardedAdResult::Skipped;
    Log::Info("{}: rewarded video closed before its end: no reward", _settings.logName);
  } else if (_showing._lateReward) {
    // The network answers Skipped and confirms the reward a moment later. The next video
    // loads only after that report, so it cannot be taken for the next video's reward.
    result = RewardedAdResult::Skipped;
    _lateRewardTimer = _settings.lateRewardSeconds;
    _lateRewardNetwork = _showing._network;
    reloadNow = false;
  }
  Post([this, result] {
    if (rewardedAdResultCallback) rewardedAdResultCallback(result);
  });
  EndShowing();
  if (reloadNow) StartLoad(AdFormat::Rewarded);
}

// --- time ---

void SimulatedAdNetwork::Tick(float realSeconds) {
  // A negative, infinite or NaN step counts as zero: a single NaN would otherwise stick in the
  // timers and they would never run out.
  const float dt = std::isfinite(realSeconds) ? std::max(0.0f, realSeconds) : 0.0f;
  if (_initStarted && !_initialized) {
    _initTimer -= dt;
    if (_initTimer <= 0.0f) {
      _initialized = true;
      const std::string configuration = std::string("simulated:") + ModeName(_settings.mode);
      Post([this, configuration] { SdkInitialized.Invoke(configuration); });
      // These loads begin to count down on the next Tick; time left over from the start is not
      // passed on to them.
      StartLoad(AdFormat::Interstitial);
      StartLoad(AdFormat::Rewarded);
      if (_bannerLoadAsked) StartLoad(AdFormat::Banner);
    }
  } else if (_initialized) {
    AdvanceSlot(AdFormat::Interstitial, dt);
    AdvanceSlot(AdFormat::Rewarded, dt);
    AdvanceSlot(AdFormat::Banner, dt);
  }
  AdvanceShowing(dt);
  AdvanceBanner(dt);
  // Comes after AdvanceShowing, so if an automatic close arms the timer in this Tick, the step
  // counts against it too. Even when a long step uses it up at once, the Skipped result was posted
  // first and arrives before the reward.
  if (_lateRewardTimer >= 0.0f) {
    _lateRewardTimer -= dt;
    if (_lateRewardTimer <= 0.0f) {
      _lateRewardTimer = -1.0f;
      ++_stats.rewards;
      ++_stats.lateRewards;
      const std::string unit = _rewarded._unit;
      const AdInfo info{unit, _lateRewardNetwork, "rewarded", 0.0};
      Post([this, unit, info] { RewardedVideoReceivedReward.Invoke(unit, AdReward{}, info); });
      StartLoad(AdFormat::Rewarded);
    }
  }
  // What a handler asks for now is answered on the next Tick, so a handler that retries on
  // failure cannot spin inside one frame.
  std::vector<std::function<void()>> due;
  // The swap also keeps the loop valid: a handler that posts appends to the now empty outbox, not
  // to the vector being walked.
  due.swap(_outbox);
  for (auto& event : due) event();
}

AdPresentation SimulatedAdNetwork::Presentation() const {
  AdPresentation p;
  p.kind = _showing._kind;
  p.bannerShown = _bannerShown;
  // The banner's network is the answer only while no full-screen ad is up; otherwise it is
  // replaced below.
  p.networkName = _bannerNetwork;
  if (_showing._kind == AdPresentation::Kind::None) return p;
  p.secondsLeft = _showing._left;
  p.secondsTotal = _showing._total;
  // A rewarded video may always be closed (losing the reward before its end).
  p.closable = _showing._kind == AdPresentation::Kind::Rewarded || _showing._ended;
  p.rewardEarned = _showing._kind == AdPresentation::Kind::Rewarded && _showing._ended;
  p.networkName = _showing._network;
  return p;
}

// --- loading ---

SimulatedAdNetwork::Slot& SimulatedAdNetwork::SlotOf(AdFormat format) {
  // Shares the const overload's switch. Casting const away is valid because this object is not
  // const here; it was added only to pick that overload.
  return const_cast<Slot&>(static_cast<const SimulatedAdNetwork*>(this)->SlotOf(format));
}

const SimulatedAdNetwork::Slot& SimulatedAdNetwork::SlotOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return _interstitial;
    case AdFormat::Rewarded:
      return _rewarded;
    case AdFormat::Banner:
      return _banner;
  }
  return _banner;
}

SimulatedAdNetwork::FormatStats& SimulatedAdNetwork::StatsOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return _stats.interstitial;
    case AdFormat::Rewarded:
      return _stats.rewarded;
    case AdFormat::Banner:
      return _stats.banner;
  }
  return _stats.banner;
}

const char* SimulatedAdNetwork::FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded video";
    case AdFormat::Banner:
      return "banner";
  }
  return "ad";
}

// Does not look at the slot's state, so it restarts a load under way and discards a loaded ad. The
// back-off is left alone on purpose: a retry that fails again must find the earlier delay to
// double it.
void SimulatedAdNetwork::StartLoad(AdFormat format) {
  Slot& slot = SlotOf(format);
  slot._state = Slot::State::Loading;
  float wait = _settings.loadSeconds;
  // With the defaults the factor runs from 0.6 to 1.4, so a load of 1.5 s takes between 0.9 and
  // 2.1 s.
  if (_settings.mode == Settings::Mode::Random)
    wait *= 1.0f + _settings.loadJitter * (2.0f * Uniform01() - 1.0f);
  slot._timer = wait;
  ++StatsOf(format).loadRequests;
}

// Moves at most one stage per call: a load that fails waits for a later Tick to retry, however
// long this step was. Time beyond the timer's end is dropped.
void SimulatedAdNetwork::AdvanceSlot(AdFormat format, float seconds) {
  Slot& slot = SlotOf(format);
  if (slot._state != Slot::State::Loading && slot._state != Slot::State::WaitingRetry) return;
  slot._timer -= seconds;
  if (slot._timer > 0.0f) return;
  if (slot._state == Slot::State::Loading)
    AnswerLoad(format);
  else
    StartLoad(format);
}

void SimulatedAdNetwork::AnswerLoad(AdFormat format) {
  Slot& slot = SlotOf(format);
  FormatStats& stats = StatsOf(format);
  bool filled = false;
  bool loadError = false;
  switch (_settings.mode) {
    case Settings::Mode::Fill:
      filled = true;
      break;
    case Settings::Mode::NoFill:
      break;
    case Settings::Mode::Random:
      // The error is drawn first, so the fill rate applies to the remaining loads: with 0.03 and
      // 0.85, about 0.97 × 0.85 = 82% fill.
      if (Roll(_settings.loadErrorOdds))
        loadError = true;
      else
        filled = Roll(_settings.fillRate);
      break;
  }
  if (filled) {
    ++stats.fills;
    slot._state = Slot::State::Loaded;
    slot._retryDelay = 0.0f;
    slot._network = PickNetwork();
    // A full-screen ad raises no event when it loads; the game asks the readiness methods instead.
    if (format == AdFormat::Banner) {
      const std::string unit = slot._unit;
      Post([this, unit] { AdLoaded.Invoke(unit); });
    }
    return;
  }
  ++(loadError ? stats.loadErrors : stats.noFills);
  // Runs of failures wait 2, 4, 8, 16, 32, then 60 s with the defaults, since 64 exceeds the cap.
  // A fill resets the delay to 0, so the next failure starts at 2 again.
  slot._retryDelay = slot._retryDelay <= 0.0f
                         ? _settings.retrySeconds
                         : std::min(slot._retryDelay * 2.0f, _settings.retryMaxSeconds);
  slot._state = Slot::State::WaitingRetry;
  slot._timer = slot._retryDelay;
  Log::Info("{}: {} {}: {}; next try in {:.0f} s", _settings.logName, FormatName(format),
            slot._unit, loadError ? "load error" : "no fill", slot._retryDelay);
}

// --- the ad on screen ---

void SimulatedAdNetwork::AdvanceShowing(float seconds) {
  // The _ended test makes the end happen once. The ad then stays up until Close, and without it
  // each later Tick would report the reward again.
  if (_showing._kind == AdPresentation::Kind::None || _showing._ended) return;
  _showing._left = std::max(0.0f, _showing._left - seconds);
  if (_showing._left > 0.0f) return;
  _showing._ended = true;
  if (_showing._kind == AdPresentation::Kind::Rewarded && !_showing._lateReward) {
    ++_stats.rewards;
    const std::string unit = _rewarded._unit;
    // Revenue is 0 because the impression was already paid for when the video started.
    const AdInfo info{unit, _showing._network, "rewarded", 0.0};
    Post([this, unit, info] { RewardedVideoReceivedReward.Invoke(unit, AdReward{}, info); });
  }
  // Must follow the reward's Post, so that the game hears of the reward before the Finished
  // result.
  if (_settings.autoClose) Close();
}

void SimulatedAdNetwork::EndShowing() {
  _showing = Showing{};
}

// --- the banner ---

void SimulatedAdNetwork::AdvanceBanner(float seconds) {
  if (!_bannerShown) return;
  _bannerRefreshTimer -= seconds;
  if (_bannerRefreshTimer > 0.0f) return;
  // Adding the period keeps the rhythm: with 0.5 s left, a step of 2 s gives -1.5, and the next
  // refresh is due in 28.5 s.
  _bannerRefreshTimer += _settings.bannerRefreshSeconds;
  // A step longer than a whole period counts as one refresh, not several: 30 s left and a step of
  // 70 s gives -40, then -10, so the timer starts afresh at 30.
  if (_bannerRefreshTimer <= 0.0f) _bannerRefreshTimer = _settings.bannerRefreshSeconds;
  // A refresh is a new impression, perhaps from another network.
  _bannerNetwork = PickNetwork();
  ++_stats.banner.shown;
  const std::string unit = _banner._unit;
  const AdInfo info{unit, _bannerNetwork, "banner", Revenue(AdFormat::Banner)};
  _stats.banner.revenue += info.revenue;
  Post([this, unit, info] { BannerRevenuePaid.Invoke(unit, info); });
}

// --- outcomes drawn from the generator ---

float SimulatedAdNetwork::Uniform01() {
  // 24 bits of one draw: the same numbers from every standard library, unlike the
  // distributions, whose algorithms are left to each library.
  return static_cast<float>(_rng() >> 8) * (1.0f / 16777216.0f);
}

bool SimulatedAdNetwork::Roll(float odds) {
  // Strictly less, so odds of 0 never succeed and odds of 1 always do. A draw is taken in either
  // case, which keeps the sequence in step.
  return Uniform01() < odds;
}

double SimulatedAdNetwork::Revenue(AdFormat format) {
  // Per impression, in USD: an eCPM of some dollars for full-screen ads, cents for banners.
  double low = 0.0002, high = 0.0012;
  if (format == AdFormat::Interstitial) low = 0.004, high = 0.02;
  if (format == AdFormat::Rewarded) low = 0.01, high = 0.04;
  // Takes one draw per impression in every mode. A rewarded video with a draw of 0.5 earns 0.01 +
  // 0.03 × 0.5 = 0.025. Adding or moving a draw changes all later outcomes for the same seed.
  return low + (high - low) * static_cast<double>(Uniform01());
}

const char* SimulatedAdNetwork::PickNetwork() {
  static constexpr std::array<const char*, 4> kNetworks = {"Loomcast", "Bobbin Media",
                                                           "Stitchwork Ads", "Spindle Exchange"};
  // Each name covers a quarter of the range: a draw of 0.6 gives 2.4 and so index 2.
  return kNetworks[static_cast<std::size_t>(Uniform01() * kNetworks.size()) % kNetworks.size()];
}

}  // namespace engine
