// The discount offer of a model or a machine.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class OfferModelPanel : public PanelUpgrade {
 protected:
  bool PopsIn() const override { return true; }
  bool CloseDeclines() const override { return true; }
  const char* OfferedEvent() const override { return "discount_offered"; }
};

}  // namespace game
