// Builds a level scene from its definition: the floor object tree under one root, with
// the level's upgrade set chosen when it first runs.
#pragma once

#include "game/content/LevelDefinition.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelLoader {
 public:
  // Builds the level into the scene being loaded; returns its root.
  static engine::GameObject* Build(const LevelDefinition& level);
};

}  // namespace game
