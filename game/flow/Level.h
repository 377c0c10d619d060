// One level when the levels live side by side in one shared scene, under the level
// manager's container: the manager activates the one whose identity is current.
#pragma once

#include "engine/scene/Component.h"
#include "game/flow/ILevelResetProperties.h"

namespace game {

class Level : public engine::Component {
 public:
  int levelID = 0;

  int LevelID() const { return levelID; }
  void SetLevelID(int id) { levelID = id; }

  // Hook for level kinds that can put themselves back to their start; nothing by default.
  virtual void ResetLevel(ILevelResetProperties* levelResetProperties) {
    static_cast<void>(levelResetProperties);
  }
};

}  // namespace game
