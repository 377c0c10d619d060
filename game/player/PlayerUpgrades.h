// The avatar's two upgradable abilities: how many clothes it carries (Capacity) and how long
// each leg of a cloth's flight onto or off its stack takes (CollectSpeed, smaller is faster).
// It sits on a child of the avatar; its objectName keys the saved levels. The carrying reads
// both values at every step, so a bought level counts from the next step on.
#pragma once

#include <memory>

#include "game/core/UpgradableObject.h"

namespace game {

class Upgrade;

class PlayerUpgrades : public UpgradableObject {
 public:
  // The capacity upgrade (PlayerCapacity) and the collect-speed upgrade (PlayerCollectSpeed)
  // of the level's set.
  std::shared_ptr<Upgrade> updateCapacity;
  std::shared_ptr<Upgrade> updateCollectSpeed;

  PlayerUpgrades() { objectName = Enums::ObjectName::Player; }

  int Capacity() const { return _capacity; }
  float CollectSpeed() const { return _collectSpeed; }
  int CapacityLevel() const { return _capacityLevel; }
  int CollectSpeedLevel() const { return _collectSpeedLevel; }

  void Start() override;
  // Re-reads both saved levels and their values (after a purchase).
  void CheckUpgrades() override;

 private:
  int _capacityLevel = 1;
  int _collectSpeedLevel = 0;
  // The defaults hold only until the object first runs.
  float _collectSpeed = 0.2f;
  int _capacity = 5;
};

}  // namespace game
