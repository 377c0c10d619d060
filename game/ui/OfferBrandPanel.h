// The brand visitor's popup.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class OfferBrandPanel : public PanelUpgrade {
 protected:
  bool PopsIn() const override { return true; }
  bool CloseDeclines() const override { return true; }
};

}  // namespace game
