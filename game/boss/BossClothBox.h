// A boss box: a cloth box that is one mission of the boss, wanting clothes of one kind (and,
// when missions are coloured, of one colour combination). Its behaviour comes with the boss;
// for now it holds what a level configures on it.
#pragma once

#include <vector>

#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/production/ClothBox.h"

namespace game {

struct BossClothBoxDef {
  Enums::ClothType clothType = Enums::ClothType::Tshirt;
  // Ascending, once each: the avatar compares it entry by entry with a cloth's sorted colours.
  std::vector<Pools::RopeColorType> wantedColors;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("clothType", self.clothType, FieldNoun{"ClothType"});
    visit("wantedColors", self.wantedColors);
  }
};

class BossClothBox : public ClothBox, public BossClothBoxDef {
 public:
  // How many clothes the mission wants (the level's demand for this box).
  int desiredValue = 0;

  using ClothBox::Configure;
  void Configure(const BossClothBoxDef& def) { static_cast<BossClothBoxDef&>(*this) = def; }

  // STAND-IN until the boss's missions land (saved progress, the box's text, the HUD, the
  // level-wide completion check): offers one matching cloth to the mission, counted in memory.
  // False when it was counted, true when the mission was full already (the cloth is refused).
  bool CheckIfCompletedIncreaseCount() {
    if (_collectedMaterials >= desiredValue) return true;
    ++_collectedMaterials;
    return false;
  }
  int CollectedMaterials() const { return _collectedMaterials; }

 private:
  int _collectedMaterials = 0;
};

}  // namespace game
