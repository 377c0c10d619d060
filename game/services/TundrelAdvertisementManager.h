// The advertising manager over the publisher's mediation wrapper (the world's AdNetwork()
// service): it starts the wrapper with the account values, turns the wrapper's many events
// into exactly one call of a request's success or failure action, and keeps the banner.
//
//   creation ............. subscribe to the init event, init, set the result callback,
//                          subscribe to the other events (only the manager that stays)
//   interstitial ......... ShowInterstitial, the 1 s safety routine, shown/failed/dismissed
//   rewarded ............. ShowRewarded, the reward report, the result callback and the
//                          late-reward wait after a skip (real time)
//   banner ............... load, then show once loaded; destroy
//
// A request's actions are dropped when a new request of its kind replaces it; a report
// that arrives twice, late or for no request in flight changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/services/AdMediation.h"
#include "game/services/GameAdvertisementManager.h"

namespace game {

class TundrelAdvertisementManager : public GameAdvertisementManager {
 public:
  // Used when there is no balance data.
  static constexpr float kDefaultRewardedVideoSkipCheckDuration = 2.0f;
  // Scaled game time after which a shown interstitial counts as shown without a report.
  static constexpr float kInterstitialSafetySeconds = 1.0f;
  static constexpr float kRewardedSafetySeconds = 1.5f;

  TundrelAdvertisementManager();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SdkSpecificHasInterstitial(Action onSuccess, Action onFailed) override;
  void ShowInterstitial(Action onSuccess, Action onFailed) override;
  void SdkSpecificHasRewarded(Action onSuccess, Action onFailed) override;
  void ShowRewarded(Action onSuccess, Action onFailed) override;
  void SetBannerActive(bool value) override;

  // Waits 1.5 s of game time, then calls onFail. Nothing in the game starts it.
  engine::Routine RewardedSafetyRoutine(Action onFail);

  // The level-start milestone for attribution.
  static void SendMilestoneLevelEvent(int levelCounter);

  bool IsInitialized() const { return _isInitialized; }
  float RewardedReceivedCheckWait() const { return _rewardedReceivedCheckWait; }

 private:
  engine::AdMediation& Network() const;
  void Subscribe();
  void UnsubscribeAll();
  void DebugLog(const std::string& line) const;  // only with showLogs

  // ---- The wrapper's reports ----
  void OnSdkInitialized(const std::string& sdkConfiguration);
  void OnInterstitialShownEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& errorInfoMessage);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnInterstitialAdClosedEvent();
  void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId);
  void RewardedAdResultCallback(engine::RewardedAdResult result);
  void OnAdLoadedEvent(const std::string& adUnitId);

  void InterstitialFailure(const std::string& reason);
  void StopSafetyRoutine();
  engine::Routine InterstitialSafetyRoutine();
  void PayOutRewarded();
  void FailRewarded();
  engine::Routine LateRewardWait(unsigned request);

  bool _isInitialized = false;
  Action _interstitialOnSuccess, _interstitialOnFail;
  Action _rewardedOnSuccess, _rewardedOnFail;
  engine::RoutineHandle _safetyRoutine;
  bool _rewardedVideoReceivedReward = false;
  float _rewardedReceivedCheckWait = kDefaultRewardedVideoSkipCheckDuration;
  std::vector<std::string> _bannerAdUnits, _interstitialAdUnits, _rewardedVideoAdUnits;
  std::string _appKey;

  // Whether a shown ad of each kind still waits for its outcome; reports for none in flight
  // are stale (a duplicate, or after the outcome) and change nothing.
  bool _interstitialInFlight = false;
  bool _rewardedInFlight = false;
  // Numbers each rewarded request, so a late-reward wait of a replaced request does nothing.
  unsigned _rewardedRequest = 0;
  bool _subscribed = false;
  engine::AdMediation* _network = nullptr;  // the wrapper subscribed to
  struct Tokens {
    int initialized = 0, reward = 0, loaded = 0, shown = 0, failed = 0, dismissed = 0, closed = 0;
  } _tokens;
};

}  // namespace game
