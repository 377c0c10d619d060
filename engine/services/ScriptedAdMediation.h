// The mediation wrapper for tests: records every command, and lets the test raise any
// event and the rewarded result callback by hand, in any order, as often as it likes.
//
// Knobs for game tests that only want a video to play:
//   rewardedReady / interstitialReady  what the readiness queries answer
//   answerAtOnce                       a shown rewarded video ends on the next Tick with the
//                                      outcome below (else it plays until Finish())
//   watchedToEnd                       the outcome: reward then Finished, or Skipped alone
// The init event comes on the first Tick after Init unless `holdInit` is set (then the
// test calls RaiseInitialized()). While a rewarded video plays it covers the screen, as on
// a phone: the frame loop holds the world.
#pragma once

#include <string>
#include <vector>

#include "engine/services/AdMediation.h"

namespace engine {

class ScriptedAdMediation final : public AdMediation {
 public:
  bool rewardedReady = true;
  bool interstitialReady = true;
  bool answerAtOnce = false;
  bool watchedToEnd = true;
  bool holdInit = false;
  // The ad unit the raised events carry.
  std::string adUnitId = "0123456789abcdef";

  // Every command in order: "Init", "ShowInterstitial", "ShowRewardedVideo", "LoadBanner",
  // "ShowBanner", "DestroyBanner" (queries are counted, not listed).
  std::vector<std::string> commands;
  int isInterstitialReadyCalls = 0;
  int isRewardedVideoAvailableCalls = 0;
  int showRewardedCalls = 0;
  int showInterstitialCalls = 0;
  // Init's arguments, as given.
  std::string appKey;
  std::vector<std::string> rewardedUnits, bannerUnits, interstitialUnits;
  bool debugEnabled = false;

  void Init(const std::string& key, const std::vector<std::string>& rewardedVideoAdUnits,
            const std::vector<std::string>& bannerAdUnits,
            const std::vector<std::string>& interstitialAdUnits, bool isDebugEnabled) override {
    commands.push_back("Init");
    appKey = key;
    rewardedUnits = rewardedVideoAdUnits;
    bannerUnits = bannerAdUnits;
    interstitialUnits = interstitialAdUnits;
    debugEnabled = isDebugEnabled;
    _initPending = !holdInit;
  }
  bool IsInterstitialReady() override {
    ++isInterstitialReadyCalls;
    return interstitialReady;
  }
  bool IsRewardedVideoAvailable() override {
    ++isRewardedVideoAvailableCalls;
    return rewardedReady;
  }
  void ShowInterstitial() override {
    commands.push_back("ShowInterstitial");
    ++showInterstitialCalls;
  }
  void ShowRewardedVideo() override {
    commands.push_back("ShowRewardedVideo");
    ++showRewardedCalls;
    _rewardedPlaying = true;
  }
  void LoadBanner() override { commands.push_back("LoadBanner"); }
  void ShowBanner() override { commands.push_back("ShowBanner"); }
  void DestroyBanner() override { commands.push_back("DestroyBanner"); }

  void Tick(float) override {
    if (_initPending) RaiseInitialized();
    if (answerAtOnce && _rewardedPlaying) Finish();
  }
  AdPresentation Presentation() const override {
    AdPresentation p;
    if (_rewardedPlaying) p.kind = AdPresentation::Kind::Rewarded;
    return p;
  }
  void Close() override { Finish(false); }

  // Whether a shown rewarded video is still playing.
  bool RewardedPlaying() const { return _rewardedPlaying; }
  // Ends the playing video with the scripted outcome: watched to the end, the reward report
  // then Finished; otherwise Skipped without a reward.
  void Finish() { Finish(watchedToEnd); }
  void Finish(bool watched) {
    if (!_rewardedPlaying) return;
    _rewardedPlaying = false;
    if (watched) {
      RaiseReward();
      RaiseResult(RewardedAdResult::Finished);
    } else {
      RaiseResult(RewardedAdResult::Skipped);
    }
  }

  // ---- Raising by hand (a test plays the network) ----
  void RaiseInitialized(const std::string& configuration = "scripted") {
    _initPending = false;
    SdkInitialized.Invoke(configuration);
  }
  void RaiseReward() {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    RewardedVideoReceivedReward.Invoke(adUnitId, AdReward{}, info);
  }
  // Also ends the playing video (as far as the screen goes).
  void RaiseResult(RewardedAdResult result) {
    _rewardedPlaying = false;
    if (rewardedAdResultCallback) {
      // A copy: the handler may clear or replace the callback while it runs.
      const auto callback = rewardedAdResultCallback;
      callback(result);
    }
  }
  void RaiseBannerLoaded() { AdLoaded.Invoke(adUnitId); }
  void RaiseInterstitialShown() { InterstitialShown.Invoke(adUnitId); }
  void RaiseInterstitialFailed(const std::string& error) {
    InterstitialFailed.Invoke(adUnitId, error);
  }
  void RaiseInterstitialDismissed() { InterstitialDismissed.Invoke(adUnitId); }
  void RaiseInterstitialClosed() { InterstitialAdClosed.Invoke(); }

 private:
  bool _initPending = false;
  bool _rewardedPlaying = false;
};

}  // namespace engine
