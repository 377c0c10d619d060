// Steps every switched-on Rope once per physics step. It runs right after the physics world
// (kOrder 100), so a rope pinned to the avatar sees the body where this step put it, and
// before navigation, tweens of the next frame or the renderer read anything.
#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

class RopeSystem : public WorldSystem {
 public:
  static constexpr int kOrder = 150;

  void FixedStep(float fixedDeltaTime) override;
};

}  // namespace engine
