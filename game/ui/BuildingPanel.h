// The sewing machine station's panel (UpgradeSewing).
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class BuildingPanel : public PanelUpgrade {};

}  // namespace game
