// STAND-IN for the rope value-boost offer clock until the offer schedulers land: the
// registration of rollers and the two public fields rollers read and write. One per level
// scene; rollers find it by scene look-up.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class RollerController;

class RopeOfferValueIncrease : public engine::Component {
 public:
  // Count of registered rollers (read by rollers for their first offer).
  int unlockedRopes = 0;
  // A value boost is running (set and cleared by the roller's power-up); pauses the clock.
  bool valueIncreaseOn = false;

  // Appends the roller; once enough rollers are registered, each one restarts the clock.
  void AddToRopeList(RollerController* roller);

  const std::vector<engine::ObjectRef<RollerController>>& ActiveRopeList() const {
    return _activeRopeList;
  }
  float Clock() const { return _time; }

 private:
  std::vector<engine::ObjectRef<RollerController>> _activeRopeList;
  float _time = 0.0f;
};

}  // namespace game
