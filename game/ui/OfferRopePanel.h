// The rope value offer of a roller.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class OfferRopePanel : public PanelUpgrade {
 protected:
  bool PopsIn() const override { return true; }
  bool CloseDeclines() const override { return true; }
  const char* OfferedEvent() const override { return "rope_value_increase_offered"; }
};

}  // namespace game
