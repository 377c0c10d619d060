// A model station's panel.
#pragma once

#include "game/ui/PanelUpgrade.h"

namespace game {

class ModelPurchasePanel : public PanelUpgrade {};

}  // namespace game
