// What an upgrade does, as a card says it: the effect now and after buying the next level
// ("Stack 3 → 4", "Sewing 8.6 s → 7.2 s"), or the effect alone at the top level. Timed
// offers and kinds without a measurable effect have no line (the card says "Level N").
#pragma once

#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace game {

struct UpgradeEffect {
  static std::string Line(UpgradeType type, const std::vector<float>& values, int level);
};

}  // namespace game
