/*
 * Registers rollers and sets the clock back to 0 once the count reaches the configured number;
 * without balance data the clock is left alone.
 */
#include "game/offers/RopeOfferValueIncrease.h"

#include "game/balance/GameDataManager.h"
#include "game/production/RollerController.h"

namespace game {

void RopeOfferValueIncrease::AddToRopeList(RollerController* roller) {
  _activeRopeList.emplace_back(roller);
  unlockedRopes = static_cast<int>(_activeRopeList.size());
  if (const GameDataManager* data = GameDataManager::instance())
    if (unlockedRopes >= data->YarnPowerUpData().unlockAmountNeedForOffer) _time = 0.0f;
}

}  // namespace game
