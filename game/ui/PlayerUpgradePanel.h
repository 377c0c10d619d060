// The stats room's panel: the avatar's own upgrades.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class PlayerUpgradePanel : public PanelUpgrade {};

}  // namespace game
