// Walking the avatar as a player does in scenario tests: a gamepad's left stick held for whole
// frames, which the HUD's joystick reads.
#pragma once

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/input/InputState.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "support/BootedGame.h"

namespace testsupport {

// The floor position (x right, z forward) of a transform.
inline glm::vec2 FloorOf(const engine::Transform& t) {
  return {t.Position().x, t.Position().z};
}

// Frames with the stick held at `stick`.
inline void HoldStick(engine::FrameLoop& loop, glm::vec2 stick, int frames) {
  for (int i = 0; i < frames; ++i)
    loop.RunFrame(kFrame, [&](engine::InputState& input) {
      input.SetGamepadConnected(true);
      input.SetGamepadLeftStick(stick);
    });
}

// Steers `walker` towards `target` until `done` holds or `seconds` pass; true when it held.
inline bool WalkUntil(engine::FrameLoop& loop, const engine::Transform& walker, glm::vec2 target,
                      const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    if (done()) return true;
    const glm::vec2 to = target - FloorOf(walker);
    HoldStick(loop, glm::length(to) > 0.05f ? glm::normalize(to) : glm::vec2(0.0f), 1);
  }
  return done();
}

}  // namespace testsupport
