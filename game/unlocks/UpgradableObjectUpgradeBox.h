// An upgrade station: standing on the pad fills its gauge (`upgradeAreaFiller`, local vertical
// scale 0..1); when it is full the object's upgrade panel opens, once per stay. Leaving closes
// that panel and empties the gauge.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/content/FieldFlags.h"
#include "game/core/UpgradableObject.h"

namespace game {

class Panel;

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
  engine::ObjectRef<engine::GameObject> upgradeAreaFiller;

  void Configure(const UpgradableObjectUpgradeBoxDef& def) {
    static_cast<UpgradableObjectUpgradeBoxDef&>(*this) = def;
  }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The object whose upgrades the panel lists: the stats room's avatar upgrades, the HR room's
  // worker upgrades, or the nearest upgradable object on the pad or above it.
  static UpgradableObject* FindObject(engine::GameObject& pad, int panelType);
  UpgradableObject* Object() const { return _obj.Get(); }
  float Fill() const;

 private:
  void SetFill(float fill);

  bool _openedUI = false;
  engine::ObjectRef<UpgradableObject> _obj;
  engine::ObjectRef<Panel> _openedPanel;
};

}  // namespace game
