// A model: a mannequin that wears the newest cloth of its box and sells it to the customer
// at the front of its line. Its behaviour comes with the shop floor; for now it holds what
// a level configures on it.
#pragma once

#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"

namespace game {

// The configured fields of a model (its objectName is the UpgradableObject's).
struct ModelDef {
  // The garment kind the model shows and sells.
  Enums::ClothType clothType = Enums::ClothType::Tshirt;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("clothType", self.clothType, FieldNoun{"ClothType"});
  }
};

class Model : public UpgradableObject, public ModelDef {
 public:
  void Configure(const ModelDef& def) { static_cast<ModelDef&>(*this) = def; }
  void CheckUpgrades() override {}
  // Dresses the model from its box if it is bare (a cloth landed in the box). Dressing comes
  // with the shop floor; until then a delivered cloth stays in the box.
  void WearCloth() {}
  // The avatar stepped on the model's box: the model offer may open. (Offers come with the
  // shop floor.)
  void CanShowOffer() {}
};

}  // namespace game
