// A seasonal sale's popup (one instance per sale).
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class OferShopEventPanel : public PanelUpgrade {
 protected:
  bool PopsIn() const override { return true; }
  bool CloseDeclines() const override { return true; }
};

}  // namespace game
