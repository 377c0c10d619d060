// A sewing machine: turns the yarn of the ropes plugged into it into clothes of its one
// garment kind. Its behaviour comes with the production line; for now it holds what a
// level configures on it.
#pragma once

#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"

namespace game {

// The configured fields of a machine (its objectName is the UpgradableObject's).
struct SewingMachineDef {
  // The pool new clothes are taken from: the machine's garment kind.
  Pools::Types poolType = Pools::Types::Tshirt;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("poolType", self.poolType, FieldNoun{"pool type"});
  }
};

class SewingMachine : public UpgradableObject, public SewingMachineDef {
 public:
  // The pools machines can sew from: the garments (not money, customers or the example).
  static bool IsGarmentPool(Pools::Types type) {
    return type != Pools::Types::Example && type != Pools::Types::Money &&
           type != Pools::Types::Customer;
  }

  void Configure(const SewingMachineDef& def) { static_cast<SewingMachineDef&>(*this) = def; }
  void CheckUpgrades() override {}
};

}  // namespace game
