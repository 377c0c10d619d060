// Sits on a world-space canvas and gives it the scene's main camera as its event camera.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class WorldCanvasObject : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
