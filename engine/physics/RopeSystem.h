// Steps every switched-on Rope once per physics step. It runs right after the physics world
// (kOrder 100), so a rope pinned to the avatar sees the body where this step put it, and
// before navigation, tweens of the next frame or the renderer read anything.
#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

class RopeSystem : public WorldSystem {
 public:
  static constexpr int kOrder = 150;

  // A rope's particles are render data: the game reads only where a rope's ends are pinned.
  // A run that draws nothing (headless) may switch the simulation off, and the ropes keep the
  // shape they last had; switched on again, each carries on from its pins (or lays itself
  // out afresh between them when they went far). On by default.
  void SetSimulating(bool on) { _simulating = on; }
  bool Simulating() const { return _simulating; }

  void FixedStep(float fixedDeltaTime) override;

 private:
  bool _simulating = true;
};

}  // namespace engine
