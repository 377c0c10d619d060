/*
 * Holds the one process-wide upgrade level store, shared by installing and lookup.
 */
#include "game/balance/UpgradeLevelStore.h"

namespace game {

namespace {

std::shared_ptr<UpgradeLevelStore>& Installed() {
  static std::shared_ptr<UpgradeLevelStore> store;
  return store;
}

}  // namespace

UpgradeLevelStore* UpgradeLevelStore::Current() {
  return Installed().get();
}

std::shared_ptr<UpgradeLevelStore> UpgradeLevelStore::SetCurrent(
    std::shared_ptr<UpgradeLevelStore> store) {
  // Moving out empties the slot before the new store enters, handing the old ownership to the
  // caller.
  auto previous = std::move(Installed());
  Installed() = std::move(store);
  return previous;
}

}  // namespace game
