// Where an upgrade's saved level per object lives. The save manager provides it in the
// game; tests use a map. Upgrades reach it through Current().
#pragma once

#include <memory>

#include "game/core/Enums.h"

namespace game {

class UpgradeLevelStore {
 public:
  virtual ~UpgradeLevelStore() = default;

  // The saved level of `type` for `objectName`; the upgrade's startingLevel when it was
  // never bought.
  virtual int GetLevel(UpgradeType type, Enums::ObjectName objectName) const = 0;
  // Raises the saved level by `amount` (a first purchase stores startingLevel + amount)
  // and writes the save.
  virtual void Increase(UpgradeType type, Enums::ObjectName objectName, int amount) = 0;

  // The store of the running game, or nullptr before one is installed.
  static UpgradeLevelStore* Current();
  // Installs the store and returns the previous one.
  static std::shared_ptr<UpgradeLevelStore> SetCurrent(std::shared_ptr<UpgradeLevelStore> store);
};

// Installs a store for the lifetime of this object (tests).
class ScopedUpgradeLevelStore {
 public:
  explicit ScopedUpgradeLevelStore(std::shared_ptr<UpgradeLevelStore> store)
      : _previous(UpgradeLevelStore::SetCurrent(std::move(store))) {}
  ~ScopedUpgradeLevelStore() { UpgradeLevelStore::SetCurrent(std::move(_previous)); }
  ScopedUpgradeLevelStore(const ScopedUpgradeLevelStore&) = delete;
  ScopedUpgradeLevelStore& operator=(const ScopedUpgradeLevelStore&) = delete;

 private:
  std::shared_ptr<UpgradeLevelStore> _previous;
};

}  // namespace game
