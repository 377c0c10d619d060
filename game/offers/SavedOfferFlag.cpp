/*
 * Reads one flag of the save record, chosen by the caller's member pointer.
 */
#include "game/offers/SavedOfferFlag.h"

#include "game/persistence/SaveManager.h"

namespace game {

bool SavedOfferFlag(bool SaveState::*flag) {
  const SaveManager* saves = SaveManager::Instance();
  return saves && saves->state.*flag;
}

}  // namespace game
