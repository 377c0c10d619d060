// Placed in each level scene: its `level` is the level number of the scene's upgrade set
// and of the balance tables. When it first runs, that set becomes the current one.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class LevelUpgradesController : public engine::Component {
 public:
  int level = 1;

  void Start() override;
};

}  // namespace game
