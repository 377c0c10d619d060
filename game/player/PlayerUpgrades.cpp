#include "game/player/PlayerUpgrades.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/balance/Upgrade.h"
#include "game/core/EnumNames.h"

namespace game {

namespace {

// upgradeValues[level], or nothing when the upgrade is missing or its list has no such level
// (a remote list shorter than a saved level): the value in use then stays, and the fault is
// logged rather than read out of bounds.
const float* ValueAt(const std::shared_ptr<Upgrade>& upgrade, int level) {
  if (!upgrade) return nullptr;
  if (level < 0 || level >= static_cast<int>(upgrade->upgradeValues.size())) {
    engine::Log::Error("PlayerUpgrades: {} has no value for level {} ({} values)",
                       EnumName(upgrade->upgradeType), level, upgrade->upgradeValues.size());
    return nullptr;
  }
  return &upgrade->upgradeValues[static_cast<std::size_t>(level)];
}

}  // namespace

void PlayerUpgrades::Start() {
  CheckUpgrades();
}

void PlayerUpgrades::CheckUpgrades() {
  if (updateCapacity) _capacityLevel = updateCapacity->GetCurrentLevel(objectName);
  if (updateCollectSpeed) _collectSpeedLevel = updateCollectSpeed->GetCurrentLevel(objectName);
  if (const float* v = ValueAt(updateCapacity, _capacityLevel))
    _capacity = static_cast<int>(std::floor(*v));
  if (const float* v = ValueAt(updateCollectSpeed, _collectSpeedLevel)) _collectSpeed = *v;
}

}  // namespace game
