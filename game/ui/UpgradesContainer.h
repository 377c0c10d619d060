// STAND-IN for an upgrade panel's list of entries until the upgrade panels land: it only
// keeps the object it was last initialised with.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/core/UpgradableObject.h"

namespace game {

class UpgradesContainer : public engine::Component {
 public:
  // Lists the upgrades of `o` (none keeps the current object).
  void Initialize(UpgradableObject* o) {
    if (o) _object = o;
  }
  UpgradableObject* CurrentObject() const { return _object.Get(); }

 private:
  engine::ObjectRef<UpgradableObject> _object;
};

}  // namespace game
