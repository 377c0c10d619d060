/*
 * Makes a level's root object, named after the level and carrying its upgrade number.
 */
#include "game/content/LevelLoader.h"

#include "engine/scene/GameObject.h"
#include "game/balance/LevelUpgradesController.h"

namespace game {

engine::GameObject* LevelLoader::Build(const LevelDefinition& level) {
  engine::GameObject* root = engine::GameObject::Create(level.name);
  // Stays 1 when the level file leaves out upgradesLevel.
  root->AddComponent<LevelUpgradesController>()->level = level.upgradesLevel;
  return root;
}

}  // namespace game
