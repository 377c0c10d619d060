#include "game/services/GameAdvertisementManager.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/core/EventBus.h"
#include "game/persistence/SaveManager.h"
#include "game/services/RateUsManager.h"

namespace game {

// ---- Event ----------------------------------------------------------------------------------

void GameAdvertisementManager::Event::Unsubscribe(const Handler& handler) {
  detail::RemoveLast(_handlers, handler);
}

void GameAdvertisementManager::Event::Raise() const {
  // A handler may subscribe or unsubscribe while the event runs: walk a copy.
  const std::vector<Handler> copy = _handlers;
  for (const Handler& handler : copy) handler();
}

// ---- Creation and the per-frame hook --------------------------------------------------------

void GameAdvertisementManager::Awake() {
  if (_instance && _instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  if (!generalAdSettings)
    if (GameDataManager* data = GameDataManager::instance())
      generalAdSettings = data->AdvertisementSettings();
}

int GameAdvertisementManager::GetCurrentLevel() {
  const SaveManager* saves = SaveManager::Instance();
  return saves ? saves->state.levelCounter : 0;
}

void GameAdvertisementManager::TickRateUs(float deltaTime) {
  const SaveManager* saves = SaveManager::Instance();
  if (saves && saves->state.isRateUsShown) return;
  _rateUsTimer += deltaTime;
  const GameDataManager* data = GameDataManager::instance();
  const float duration =
      data ? static_cast<float>(data->ShowRateUsDuration()) : kDefaultShowRateUsDuration;
  if (_rateUsTimer < duration) return;
  // The lowest float: the timer never reaches the duration again in this run.
  _rateUsTimer = std::numeric_limits<float>::lowest();
  RateUsManager::ShowRateUs();
}

void GameAdvertisementManager::Update() {
  if (!IsInstance()) return;
  const float deltaTime = engine::Time::DeltaTime();
  // The rating prompt counts play time whether advertising is on or off.
  TickRateUs(deltaTime);
  if (!generalAdSettings || !canShowAdvertisement) return;
  const GameAdvertisementManagerSettings& settings = *generalAdSettings;

  // The gate opens once both gaps have passed; while it is open the timers stand still.
  if (!_canShowInterstitial) {
    _interstitialAdTimer += deltaTime;
    _rewardedAdTimer += deltaTime;
    if (_interstitialAdTimer >= settings.ınterstitialAdShowingGap &&
        _rewardedAdTimer >= settings.rewardedAdShowingGap) {
      _canShowInterstitial = true;
      _interstitialAdTimer = 0.0f;
      _rewardedAdTimer = 0.0f;
    }
  }

  // The timed interstitial: the only interstitial the game asks for.
  if (!settings.showIdleInterstitial || GetCurrentLevel() < settings.showInterstitialAdAfterLevel)
    return;
  _idleInterstitialAdTimer += deltaTime;
  if (_idleInterstitialAdTimer < settings.ıdleInterstitialAdShowingGap || !_canShowInterstitial)
    return;
  _idleInterstitialAdTimer = 0.0f;
  const engine::ObjectRef<GameAdvertisementManager> self(this);
  HasInterstitial(
      [self] {
        if (GameAdvertisementManager* manager = self.Get()) manager->ShowInterstitial({}, {});
      },
      {});
}

// ---- Questions and what follows a shown ad --------------------------------------------------

void GameAdvertisementManager::HasInterstitial(Action onSuccess, Action onFailed) {
  if (!canShowAdvertisement) {
    if (onSuccess) onSuccess();
    return;
  }
  if (!_canShowInterstitial) {
    if (onFailed) onFailed();
    return;
  }
  SdkSpecificHasInterstitial(std::move(onSuccess), std::move(onFailed));
}

void GameAdvertisementManager::HasRewarded(Action onSuccess, Action onFailed) {
  if (!canShowAdvertisement) {
    if (onSuccess) onSuccess();
    return;
  }
  // Rewarded availability does not wait for the pacing gate.
  SdkSpecificHasRewarded(std::move(onSuccess), std::move(onFailed));
}

void GameAdvertisementManager::OnInterstitialShown() {
  _canShowInterstitial = false;
  _interstitialAdTimer = 0.0f;
  _idleInterstitialAdTimer = 0.0f;
  InterstitialShown.Raise();
}

void GameAdvertisementManager::OnRewardedShown() {
  _canShowInterstitial = false;
  _rewardedAdTimer = 0.0f;
  _idleInterstitialAdTimer = 0.0f;
  RewardedShown.Raise();
}

}  // namespace game
