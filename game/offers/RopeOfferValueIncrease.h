// The rope value boost's clock: rollers register at creation; once the first boost was
// offered (the saved flag), the clock counts game time while enough rollers are open and no
// boost runs: after durationNeedForNextOffer it puts the offer on a random roller without
// one, and after offerWithdrawnDuration more it takes an unused offer away. One per level
// scene; rollers and offer entries find it by scene look-up.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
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

  bool IsOfferGived() const { return _isOfferGived; }
  // Writing restarts the clock; false also takes the offer off its roller.
  void SetIsOfferGived(bool value);

  const std::vector<engine::ObjectRef<RollerController>>& ActiveRopeList() const {
    return _activeRopeList;
  }
  float Clock() const { return _time; }
  bool Started() const { return _startTimer; }
  RollerController* CurrentRope() const { return _currentRope.Get(); }

  void Start() override;
  void Update() override;

 private:
  engine::Routine WaitForFlag();
  void GiveOffer();

  std::vector<engine::ObjectRef<RollerController>> _activeRopeList;
  engine::ObjectRef<RollerController> _currentRope;
  float _time = 0.0f;
  bool _isOfferGived = false;
  bool _startTimer = false;
};

}  // namespace game
