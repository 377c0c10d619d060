// A roller station's panel.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class UpgradeRopePanel : public PanelUpgrade {};

}  // namespace game
