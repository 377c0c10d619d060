// A roller: a coloured spool of yarn, the only source of the rope that sewing machines
// sew from. Its behaviour (taking and feeding the rope, refills, offers) comes with the
// production line; for now it holds what a level configures on it.
#pragma once

#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"

namespace game {

// The configured fields of a roller (its objectName is the UpgradableObject's).
struct RollerControllerDef {
  // The rope's colour class, collected into each cloth sewn from it.
  Pools::RopeColorType ropeColorType = Pools::RopeColorType::Red;
  // A free roller: its refill costs the player nothing.
  bool isFree = false;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("ropeColorType", self.ropeColorType, kRequired, FieldNoun{"RopeColorType"});
    visit("isFree", self.isFree);
  }
};

class RollerController : public UpgradableObject, public RollerControllerDef {
 public:
  void Configure(const RollerControllerDef& def) { static_cast<RollerControllerDef&>(*this) = def; }
  void CheckUpgrades() override {}
};

}  // namespace game
