// The job seeker's popup.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class HireMePopupPanel : public PanelUpgrade {
 protected:
  bool PopsIn() const override { return true; }
};

}  // namespace game
