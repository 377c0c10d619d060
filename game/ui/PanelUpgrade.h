// Base of every upgrade and offer panel: a panel holding one UpgradesContainer.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/ui/Panel.h"
#include "game/ui/UpgradesContainer.h"

namespace game {

class PanelUpgrade : public Panel {
 public:
  // The container on the panel's object or below it (the first one found).
  UpgradesContainer* GetUpgradesContainer() const {
    return gameObject().GetComponentInChildren<UpgradesContainer>(true);
  }
};

}  // namespace game
