// Base of every floor object that owns upgrades: its `objectName` keys its saved levels.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class UpgradableObject : public engine::Component {
 public:
  Enums::ObjectName objectName = Enums::ObjectName::Model1;

  // Re-read this object's upgrade levels from the save record and apply their effects.
  // The upgrade panels call it right after a level was applied (and with none added when
  // a rewarded video was not ready or failed).
  virtual void CheckUpgrades() = 0;
};

}  // namespace game
