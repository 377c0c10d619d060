/*
 * Keeps one manager across scene loads and starts the review prompt when the saved state allows
 * it. ShowRateUs is static and works from the save and balance managers, doing nothing while
 * either is absent.
 */
#include "game/services/RateUsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/GameAndroidReviewManager.h"

namespace game {

void RateUsManager::Awake() {
  if (_instance && _instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void RateUsManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void RateUsManager::ShowRateUs() {
  SaveManager* saves = SaveManager::Instance();
  const GameDataManager* data = GameDataManager::instance();
  if (!saves || !data) return;
  // The level must match exactly: with a setting of 5, a call at levelCounter 6 shows nothing.
  if (saves->state.levelCounter != data->ShowRateUsAfterLevel() || saves->state.isRateUsShown)
    return;
  engine::Log::Info("Show Rate Us!");
  saves->SetIsRateUsShown();
  // The prompt already counts as shown here, even when there is no manager to ask.
  if (GameAndroidReviewManager* review = GameAndroidReviewManager::Instance())
    review->RequestAndShowReview();
  else
    engine::Log::Warn("Rate us: no review manager to ask the review service");
}

}  // namespace game
