// The advertising manager every part of the game speaks to: ask whether an ad can be
// shown, then show it, each with a success and a failure action (either may be empty; at
// most one of them is called, once). This abstract base holds the pacing (the gaps between
// interstitials and after rewarded videos, the first level of timed interstitials), the
// timed interstitial, the rating prompt's play-time timer and the events it raises; the
// concrete manager (TundrelAdvertisementManager) speaks to the mediation wrapper.
//
//   Instance ............. the first manager created; it survives scene loads, a later
//                          copy destroys its own object
//   per-frame hook ....... rating timer, pacing gate, timed interstitial (Update)
//   questions ............ HasInterstitial / HasRewarded (advertising off: success at once)
//   events ............... InterstitialShown, RewardedShown, InterClosed
//
// Nothing here is saved: the pacing timers start from 0 in every run.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/SingleInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/balance/GameAdvertisementManagerSettings.h"

namespace game {

class GameAdvertisementManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  // An event without arguments. A handler bound to an engine object (Delegate::Bind) is
  // skipped once that object is destroyed.
  class Event {
   public:
    using Handler = engine::Delegate<>;
    void Subscribe(const Handler& handler) { _handlers.push_back(handler); }
    // Takes out the last occurrence of `handler`.
    void Unsubscribe(const Handler& handler);
    // Calls the handlers as they were when the raise began.
    void Raise() const;
    std::size_t HandlerCount() const { return _handlers.size(); }

   private:
    std::vector<Handler> _handlers;
  };

  // The one manager, or nullptr before it is created (and once it is gone).
  static GameAdvertisementManager* Instance() { return _instance.Get(); }

  // The shared pacing asset (GameDataManager::AdvertisementSettings() when one exists at
  // creation; otherwise the built-in values).
  std::shared_ptr<GameAdvertisementManagerSettings> generalAdSettings;
  // Advertising as a whole (the debug options switch it off).
  bool canShowAdvertisement = true;
  bool CanShowAdvertisement() const { return canShowAdvertisement; }
  void SetCanShowAdvertisement(bool value) { canShowAdvertisement = value; }
  // The diagnostic log lines.
  bool showLogs = false;

  Event InterstitialShown;  // an interstitial was shown
  Event RewardedShown;      // a rewarded video paid out
  Event InterClosed;        // an interstitial was closed

  // ---- The creation hook and the per-frame hook ----
  // Becomes Instance (and survives loads), or destroys its own object when one exists.
  void Awake() override;
  void Update() override;

  // ---- Interstitials ----
  virtual void HasInterstitial(Action onSuccess, Action onFailed);
  virtual void SdkSpecificHasInterstitial(Action onSuccess, Action onFailed) = 0;
  virtual void ShowInterstitial(Action onSuccess, Action onFailed) = 0;
  virtual void OnInterstitialShown();

  // ---- Rewarded videos ----
  virtual void HasRewarded(Action onSuccess, Action onFailed);
  virtual void SdkSpecificHasRewarded(Action onSuccess, Action onFailed) = 0;
  // onSuccess: the reward is earned.
  virtual void ShowRewarded(Action onSuccess, Action onFailed) = 0;
  virtual void OnRewardedShown();

  // ---- Banner ----
  virtual void SetBannerActive(bool value) = 0;

  void InvokeInterClosed() { InterClosed.Raise(); }
  // The saved levelCounter (0 without a save manager).
  static int GetCurrentLevel();

  // ---- Read-only views of the pacing, for tests and the debug window ----
  bool CanShowInterstitialNow() const { return _canShowInterstitial; }
  float InterstitialAdTimer() const { return _interstitialAdTimer; }
  float RewardedAdTimer() const { return _rewardedAdTimer; }
  float IdleInterstitialAdTimer() const { return _idleInterstitialAdTimer; }
  float RateUsTimer() const { return _rateUsTimer; }

  // Built-in play time before the rating prompt when no balance data exists.
  static constexpr float kDefaultShowRateUsDuration = 100.0f;

 protected:
  // True for the manager that is Instance (a copy on its way out does nothing more).
  bool IsInstance() const { return _instance.Get() == this; }

  bool _canShowInterstitial = false;
  float _interstitialAdTimer = 0.0f;
  float _rewardedAdTimer = 0.0f;
  float _rateUsTimer = 0.0f;
  float _idleInterstitialAdTimer = 0.0f;

 private:
  void TickRateUs(float deltaTime);

  static inline engine::SingleInstance<GameAdvertisementManager> _instance;
};

}  // namespace game
