/*
 * Shows banners, interstitials and rewarded videos through the world's ad mediation service and
 * turns its reports into the caller's success or failure action. Awake subscribes and starts the
 * network, whose initialized report opens the availability checks and loads the banner. Each show
 * call stores its two actions and raises an in-flight flag, which reports must find set before
 * they can settle the request. An interstitial without a report is settled by a timed routine; a
 * rewarded video closed before its reward report gets a short wait, tied to its request by a
 * number. Disabling or destroying the manager removes the subscriptions.
 */
#include "game/services/TundrelAdvertisementManager.h"

#include <iterator>
#include <utility>

#include "BuildConfig.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/balance/GameDataManager.h"
#include "game/services/Tundrel.h"

namespace game {

namespace {

// Takes both pending actions out before calling one: an action may start a new request of
// the same kind, whose actions must not be cleared afterwards.
void CallAndClear(GameAdvertisementManager::Action& call, GameAdvertisementManager::Action& other) {
  // The first argument is the action that runs, so success and failure pass the same pair in
  // opposite order. It is left empty, which means a repeated report finds nothing to call.
  GameAdvertisementManager::Action action = std::exchange(call, {});
  other = {};
  if (action) action();
}

}  // namespace

TundrelAdvertisementManager::TundrelAdvertisementManager()
    : _bannerAdUnits{threadline::build::kAdBannerUnit},
      _interstitialAdUnits{threadline::build::kAdInterstitialUnit},
      _rewardedVideoAdUnits{threadline::build::kAdRewardedUnit},
      _appKey(threadline::build::kAdAppKey) {}

// Looked up on each call, because the world's service can be replaced while the manager lives;
// _network remembers the one that holds the handlers.
engine::AdMediation& TundrelAdvertisementManager::Network() const {
  return engine::Services::Current().AdNetwork();
}

void TundrelAdvertisementManager::DebugLog(const std::string& line) const {
  if (showLogs) engine::Log::Info("{}", line);
}

// ---- Creation, first run, switching off -----------------------------------------------------

void TundrelAdvertisementManager::Awake() {
  // The base class has to run first, since IsInstance is asked right after it and a copy must not
  // subscribe.
  GameAdvertisementManager::Awake();
  if (!IsInstance()) return;  // a copy: its object is on its way out
  Subscribe();
}

void TundrelAdvertisementManager::Subscribe() {
  engine::AdMediation& network = Network();
  // Kept so that UnsubscribeAll can tell whether the service is still the same one.
  _network = &network;
  _subscribed = true;
  // Every handler reaches the manager through a weak reference: a report delivered after
  // the manager is gone finds nothing.
  const engine::ObjectRef<TundrelAdvertisementManager> self(this);
  // Added ahead of Init, so an initialized report that comes during that call is not missed.
  _tokens.initialized = network.SdkInitialized.Add([self](const std::string& configuration) {
    if (auto* m = self.Get()) m->OnSdkInitialized(configuration);
  });
  network.Init(_appKey, _rewardedVideoAdUnits, _bannerAdUnits, _interstitialAdUnits, false);
  // This is a single slot, not a list of handlers: it has no token and is released by setting it
  // to nullptr.
  network.rewardedAdResultCallback = [self](engine::RewardedAdResult result) {
    if (auto* m = self.Get()) m->RewardedAdResultCallback(result);
  };
  // The reward's content and the ad's details are ignored; what counts is that a reward was
  // reported.
  _tokens.reward = network.RewardedVideoReceivedReward.Add(
      [self](const std::string& adUnitId, const engine::AdReward&, const engine::AdInfo&) {
        if (auto* m = self.Get()) m->OnRewardedVideoReceivedRewardEvent(adUnitId);
      });
  _tokens.loaded = network.AdLoaded.Add([self](const std::string& adUnitId) {
    if (auto* m = self.Get()) m->OnAdLoadedEvent(adUnitId);
  });
  _tokens.shown = network.InterstitialShown.Add([self](const std::string& adUnitId) {
    if (auto* m = self.Get()) m->OnInterstitialShownEvent(adUnitId);
  });
  _tokens.failed = network.InterstitialFailed.Add(
      [self](const std::string& adUnitId, const std::string& errorInfoMessage) {
        if (auto* m = self.Get()) m->OnInterstitialFailedEvent(adUnitId, errorInfoMessage);
      });
  _tokens.dismissed = network.InterstitialDismissed.Add([self](const std::string& adUnitId) {
    if (auto* m = self.Get()) m->OnInterstitialDismissedEvent(adUnitId);
  });
  _tokens.closed = network.InterstitialAdClosed.Add([self] {
    if (auto* m = self.Get()) m->OnInterstitialAdClosedEvent();
  });
}

void TundrelAdvertisementManager::UnsubscribeAll() {
  // Both OnDisable and OnDestroy come here; the flag makes the second call do nothing.
  if (!_subscribed) return;
  _subscribed = false;
  // Only the wrapper subscribed to: one installed since then never had these handlers.
  if (_network != &Network()) return;
  engine::AdMediation& network = *_network;
  network.SdkInitialized.Remove(_tokens.initialized);
  network.rewardedAdResultCallback = nullptr;
  network.RewardedVideoReceivedReward.Remove(_tokens.reward);
  network.AdLoaded.Remove(_tokens.loaded);
  network.InterstitialShown.Remove(_tokens.shown);
  network.InterstitialFailed.Remove(_tokens.failed);
  network.InterstitialDismissed.Remove(_tokens.dismissed);
  network.InterstitialAdClosed.Remove(_tokens.closed);
}

void TundrelAdvertisementManager::Start() {
  if (!IsInstance()) return;
  // Settings that are already present win; the balance data only fills a gap.
  if (!generalAdSettings)
    if (GameDataManager* data = GameDataManager::instance())
      generalAdSettings = data->AdvertisementSettings();
  const GameDataManager* data = GameDataManager::instance();
  // The time LateRewardWait allows for a trailing reward report; the constant stands in when there
  // is no balance data.
  _rewardedReceivedCheckWait =
      data ? data->RewardedVideoSkipCheckDuration() : kDefaultRewardedVideoSkipCheckDuration;
}

void TundrelAdvertisementManager::OnDisable() {
  UnsubscribeAll();
}

void TundrelAdvertisementManager::OnDestroy() {
  UnsubscribeAll();
}

void TundrelAdvertisementManager::OnSdkInitialized(const std::string&) {
  // Set before the availability questions below, because the SdkSpecific checks answer with
  // failure while it is false.
  _isInitialized = true;
  SetBannerActive(true);
  // Asked once so the wrapper's readiness is known early; nothing visible follows.
  HasInterstitial({}, {});
  HasRewarded({}, {});
}

// ---- Availability -----------------------------------------------------------------------------

void TundrelAdvertisementManager::SdkSpecificHasInterstitial(Action onSuccess, Action onFailed) {
  // Until the initialized report has come, the network is not even asked and the answer is
  // failure. Either action may be empty.
  if (_isInitialized && Network().IsInterstitialReady()) {
    if (onSuccess) onSuccess();
  } else if (onFailed) {
    onFailed();
  }
}

void TundrelAdvertisementManager::SdkSpecificHasRewarded(Action onSuccess, Action onFailed) {
  if (_isInitialized && Network().IsRewardedVideoAvailable()) {
    if (onSuccess) onSuccess();
  } else if (onFailed) {
    onFailed();
  }
}

// ---- Interstitial -----------------------------------------------------------------------------

void TundrelAdvertisementManager::ShowInterstitial(Action onSuccess, Action onFailed) {
  // A new request replaces the stored actions of an earlier one, which are dropped without being
  // called.
  _interstitialOnSuccess = std::move(onSuccess);
  _interstitialOnFail = std::move(onFailed);
  DebugLog("Checking KSAdvertisementManager.Instance.isInterstitialReady");
  // When no ad is ready, onFailed runs inside this call, before ShowInterstitial returns.
  if (!Network().IsInterstitialReady()) {
    InterstitialFailure("Not Ready!");
    return;
  }
  DebugLog("KSAdvertisementManager.Instance.isInterstitialReady => true");
  // Started before the ad is requested, so a report that arrives during the network call can
  // already stop it. A routine that is still running is kept, so there are never two.
  if (!_safetyRoutine) {
    DebugLog("Starting the interstitial safety routine");
    _safetyRoutine = StartRoutine(InterstitialSafetyRoutine());
  }
  // Must be set before the network call: a report delivered from inside it would otherwise be
  // dropped as belonging to no request.
  _interstitialInFlight = true;
  Tundrel::Event("inter_ad_impression", GetCurrentLevel());
  Network().ShowInterstitial();
  DebugLog("KSAdvertisementManager.Instance.showInterstitial");
}

engine::Routine TundrelAdvertisementManager::InterstitialSafetyRoutine() {
  co_await engine::WaitForSeconds(kInterstitialSafetySeconds);
  // Cleared before the action runs, so an action that asks for another interstitial can start a
  // routine of its own. The in-flight flag is left alone: a late shown report still reaches
  // OnInterstitialShown, but finds no action to call.
  _safetyRoutine = {};
  // The ad went up but no report came: it counts as shown for the caller. The pending
  // success is the request's own (a replacing request dropped the old actions), and it is
  // spent here, so a report arriving later calls nothing a second time.
  CallAndClear(_interstitialOnSuccess, _interstitialOnFail);
}

void TundrelAdvertisementManager::StopSafetyRoutine() {
  if (!_safetyRoutine) return;
  DebugLog("The interstitial report stopped the safety routine");
  StopRoutine(_safetyRoutine);
  _safetyRoutine = {};
}

void TundrelAdvertisementManager::OnInterstitialShownEvent(const std::string&) {
  DebugLog("KSAdvertisementManagerInterstitialShownEvent Invoked!");
  if (!_interstitialInFlight) return;  // a second report, or one for no request
  // The request is closed and its routine stopped before any callback runs. The caller's action
  // comes last and may therefore start the next interstitial without this handler undoing its
  // state.
  _interstitialInFlight = false;
  StopSafetyRoutine();
  engine::Log::Info("In KSAdvertisementManagerInterstitialShownEvent Invoked");
  OnInterstitialShown();
  CallAndClear(_interstitialOnSuccess, _interstitialOnFail);
}

// Counts only while a request waits for its report; a failure that arrives after the shown report
// changes nothing.
void TundrelAdvertisementManager::OnInterstitialFailedEvent(const std::string& adUnitId,
                                                            const std::string& errorInfoMessage) {
  if (!_interstitialInFlight) return;
  InterstitialFailure("adUnitId: " + adUnitId + " error: " + errorInfoMessage);
}

void TundrelAdvertisementManager::OnInterstitialDismissedEvent(const std::string& adUnitId) {
  // After a shown report nothing is in flight, so the dismissal of a shown ad is no failure.
  if (!_interstitialInFlight) return;
  InterstitialFailure("Dismissed! adUnitId: " + adUnitId);
}

// Has no in-flight check, because the shown report has normally cleared that flag by the time the
// ad closes.
void TundrelAdvertisementManager::OnInterstitialAdClosedEvent() {
  InvokeInterClosed();
}

// The common end for an ad that was not ready, failed or was dismissed before it was shown. State
// is reset first and the failure action runs last, so that action may request another ad.
void TundrelAdvertisementManager::InterstitialFailure(const std::string& reason) {
  DebugLog("KSAdvertisementManagerInterstitialFailedEvent Invoked! " + reason);
  _interstitialInFlight = false;
  StopSafetyRoutine();
  DebugLog("In KSAdvertisementManagerFailedEvent Invoked! " + reason);
  CallAndClear(_interstitialOnFail, _interstitialOnSuccess);
}

// ---- Rewarded video -----------------------------------------------------------------------------

void TundrelAdvertisementManager::ShowRewarded(Action onSuccess, Action onFailed) {
  _rewardedOnSuccess = std::move(onSuccess);
  _rewardedOnFail = std::move(onFailed);
  // A reward reported for an earlier video must not pay for this one.
  _rewardedVideoReceivedReward = false;
  // Makes a wait left over from an earlier request give up: one started as request 4 wakes, finds
  // 5 and returns without calling anything.
  ++_rewardedRequest;
  // Stays false when no video is available, so a leftover result is then ignored.
  _rewardedInFlight = false;
  DebugLog("Checking KSAdvertisementManager.Instance.isRewardedVideoAvailable");
  if (Network().IsRewardedVideoAvailable()) {
    DebugLog("KSAdvertisementManager.Instance.isRewardedVideoAvailable => true");
    // Raised before the network call, since the result may arrive while that call is still
    // running.
    _rewardedInFlight = true;
    Network().ShowRewardedVideo();
    return;
  }
  DebugLog(
      "KSAdvertisementManager.Instance.isRewardedVideoAvailable => falseRewarded On Fail Invoked!");
  FailRewarded();
}

// Only notes the reward. Payment waits for the video's result, or for the end of LateRewardWait,
// so a reward report alone never calls the caller's action.
void TundrelAdvertisementManager::OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId) {
  engine::Log::Info("Rewarded View Received Reward adUnitId: {}", adUnitId);
  _rewardedVideoReceivedReward = true;
}

// OnRewardedShown runs before the caller's action, which may already start the next request.
void TundrelAdvertisementManager::PayOutRewarded() {
  OnRewardedShown();
  CallAndClear(_rewardedOnSuccess, _rewardedOnFail);
}

void TundrelAdvertisementManager::FailRewarded() {
  CallAndClear(_rewardedOnFail, _rewardedOnSuccess);
}

void TundrelAdvertisementManager::RewardedAdResultCallback(engine::RewardedAdResult result) {
  // This first switch only logs, so stale and repeated results show up in the log as well; the
  // second one acts on the result.
  switch (result) {
    case engine::RewardedAdResult::Finished:
      DebugLog("KSAdvertisementManager RewardedAdResultCallback Invoked!Finished");
      break;
    case engine::RewardedAdResult::Skipped:
      DebugLog("KSAdvertisementManager RewardedAdResultCallback Invoked!Skipped");
      break;
    case engine::RewardedAdResult::Failed:
      DebugLog("KSAdvertisementManager RewardedAdResultCallback Invoked!Failed");
      break;
    default:
      DebugLog("KSAdvertisementManager RewardedAdResultCallback Invoked!Unknown");
      break;
  }
  // One result per shown video: a second one, or one with no video shown, is stale.
  if (!_rewardedInFlight) return;
  _rewardedInFlight = false;
  // Finished pays out even without a reward report. Skipped pays only when the reward was
  // reported, and otherwise allows it some time to arrive. Failed and unknown results fail at
  // once.
  switch (result) {
    case engine::RewardedAdResult::Finished:
      PayOutRewarded();
      break;
    case engine::RewardedAdResult::Skipped:
      if (_rewardedVideoReceivedReward)
        PayOutRewarded();
      else
        StartRoutine(LateRewardWait(_rewardedRequest));
      break;
    default:
      FailRewarded();
      break;
  }
}

engine::Routine TundrelAdvertisementManager::LateRewardWait(unsigned request) {
  // The reward report may trail the result by a moment; wait for it in real time.
  co_await engine::WaitForSecondsRealtime(_rewardedReceivedCheckWait);
  if (request != _rewardedRequest) co_return;  // replaced: its actions are gone
  // The flag belongs to this request: ShowRewarded clears it and raises the number together, and
  // the number still matches. The result has already lowered the in-flight flag, so a second
  // result cannot settle the request during the wait.
  if (_rewardedVideoReceivedReward)
    PayOutRewarded();
  else
    FailRewarded();
}

engine::Routine TundrelAdvertisementManager::RewardedSafetyRoutine(Action onFail) {
  co_await engine::WaitForSeconds(kRewardedSafetySeconds);
  if (onFail) onFail();
}

// ---- Banner -----------------------------------------------------------------------------------

void TundrelAdvertisementManager::SetBannerActive(bool value) {
  if (value)
    Network().LoadBanner();
  else
    Network().DestroyBanner();
}

void TundrelAdvertisementManager::OnAdLoadedEvent(const std::string&) {
  DebugLog("KSAdvertisementManagerKestraAdsBannerLoaded Invoked!");
  Network().ShowBanner();
}

// ---- Attribution --------------------------------------------------------------------------------

void TundrelAdvertisementManager::SendMilestoneLevelEvent(int levelCounter) {
  // Only the first five level starts are milestones, each under its own account token.
  engine::Log::Info("Milestone level event for level {}", levelCounter);
  // The upper limit follows the length of the token table, so the range check and the table cannot
  // drift apart.
  constexpr int kMilestones = static_cast<int>(std::size(threadline::build::kMilestoneTokens));
  if (levelCounter < 1 || levelCounter > kMilestones) return;
  // Levels count from 1 and the table from 0: level 3 takes the token at index 2. The check above
  // keeps level 0 and negative values from reading before the table.
  const char* token = threadline::build::kMilestoneTokens[levelCounter - 1];
  engine::Log::Debug("Milestone {} goes to attribution as {}", levelCounter, token);
  engine::Services::Current().AttributionService().TrackEvent(token);
}

}  // namespace game
