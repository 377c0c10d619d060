// The infinite-rope offer's clock: rollers register at creation; once the first endless
// spool was offered (the saved flag), the clock counts game time: after
// durationNeedForNextOffer it puts the offer on a random roller that is neither endless nor
// carries an offer, and after offerWithdrawnDuration more it takes an unused offer away. One
// per level scene; rollers and offer entries find it by scene look-up.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class RollerController;

class RopeOfferValueInfinite : public engine::Component {
 public:
  // Holds the clock while set; nothing in the game sets it.
  bool isOfferTime = false;

  void AddToRopeList(RollerController* roller);

  bool IsOfferGived() const { return _isOfferGived; }
  // Writing restarts the clock; false also takes the offer off its roller.
  void SetIsOfferGived(bool value);

  const std::vector<engine::ObjectRef<RollerController>>& ActiveRopeList() const {
    return _activeRopeList;
  }
  float Clock() const { return _time; }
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
