// STAND-IN for the infinite-rope offer clock until the offer schedulers land: the
// registration of rollers. One per level scene; rollers find it by scene look-up.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class RollerController;

class RopeOfferValueInfinite : public engine::Component {
 public:
  void AddToRopeList(RollerController* roller);

  const std::vector<engine::ObjectRef<RollerController>>& ActiveRopeList() const {
    return _activeRopeList;
  }

 private:
  std::vector<engine::ObjectRef<RollerController>> _activeRopeList;
};

}  // namespace game
