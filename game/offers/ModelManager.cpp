/*
 * Registers models and sets the offer clock back to 0 on each registration that finds the count at
 * or above the needed number.
 */
#include "game/offers/ModelManager.h"

#include "game/balance/GameDataManager.h"
#include "game/shopfloor/Model.h"

namespace game {

void ModelManager::AddToModelList(Model* model) {
  _activeModelList.emplace_back(model);
  unlockedModels = static_cast<int>(_activeModelList.size());
  const GameDataManager* data = GameDataManager::instance();
  // Without balance data, the entry's built-in default decides.
  const int needed = data ? data->ModelPowerUpData().unlockAmountNeedForOffer
                          : ModelPowerUpDataEntry{}.unlockAmountNeedForOffer;
  if (unlockedModels >= needed) _time = 0.0f;
}

}  // namespace game
