// An upgrade station: standing on the pad fills its gauge until the object's upgrade panel
// opens. Its behaviour comes with the upgrade stations; for now it holds what a level
// configures on it.
#pragma once

#include "engine/scene/Component.h"
#include "game/content/FieldFlags.h"

namespace game {

struct UpgradableObjectUpgradeBoxDef {
  // The panel to open (a Panel::Type value; levels name it, see UpgradePadPrefab).
  int panelType = 270;
  // Fill rate of the gauge, per second.
  float fillSpeed = 1.0f;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("fillSpeed", self.fillSpeed);
  }
};

class UpgradableObjectUpgradeBox : public engine::Component, public UpgradableObjectUpgradeBoxDef {
 public:
  void Configure(const UpgradableObjectUpgradeBoxDef& def) {
    static_cast<UpgradableObjectUpgradeBoxDef&>(*this) = def;
  }
};

}  // namespace game
