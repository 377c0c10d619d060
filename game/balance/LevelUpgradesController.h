// Placed in each level scene: its `level` is the level number of the scene's upgrade set
// and of the balance tables. When it first runs, that set becomes the current one.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class LevelUpgradesController : public engine::Component {
 public:
  int level = 1;

  // The level of the floor `component` stands on: its scene's controller (a parent first,
  // else the one of the loaded scenes), else the current upgrade set's level, else 1.
  static int LevelOf(const engine::Component& component);

  void Start() override;
};

}  // namespace game
