// The HR room's panel: hiring and the workers' upgrades.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class WorkerUpgradePanel : public PanelUpgrade {};

}  // namespace game
