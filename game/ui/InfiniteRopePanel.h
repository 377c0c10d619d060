// The endless-spool offer of a roller.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class InfiniteRopePanel : public PanelUpgrade {
 protected:
  bool PopsIn() const override { return true; }
  bool CloseDeclines() const override { return true; }
};

}  // namespace game
