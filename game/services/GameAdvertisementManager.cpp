#include "game/services/GameAdvertisementManager.h"

#include <utility>

#include "engine/services/Services.h"

namespace game {

bool GameAdvertisementManager::HasRewarded() const {
  return engine::Services::Current().Ads().HasRewarded();
}

void GameAdvertisementManager::ShowRewarded(Action onSuccess, Action onFailure) const {
  engine::Services::Current().Ads().ShowRewarded(std::move(onSuccess), std::move(onFailure));
}

}  // namespace game
