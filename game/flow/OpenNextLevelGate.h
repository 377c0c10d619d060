// The exit of a level: the avatar walking into its trigger ends the level. A switched-on gate
// is in engine::Registry<OpenNextLevelGate> (the headless level walker looks there).
#pragma once

#include "engine/scene/Component.h"

namespace game {

class OpenNextLevelGate : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
