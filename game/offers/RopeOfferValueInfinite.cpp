/*
 * Appends rollers in the order they register, without looking for duplicates.
 */
#include "game/offers/RopeOfferValueInfinite.h"

#include "game/production/RollerController.h"

namespace game {

void RopeOfferValueInfinite::AddToRopeList(RollerController* roller) {
  _activeRopeList.emplace_back(roller);
}

}  // namespace game
