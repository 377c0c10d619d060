// The exit of a level: the avatar walking into its trigger ends the level.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class OpenNextLevelGate : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
