// A plain full-screen card over the game while a rewarded video "plays" (the world's
// advertising service says so). It takes every press, so the joystick underneath stays idle;
// the game goes on stepping, as it does behind a real video, and the card goes when the
// service answers.
#pragma once

#include <glm/vec2.hpp>

struct ImFont;

namespace engine {
class World;
}

namespace app {

struct AdOverlay {
  // Draws the card (ImGui, within a frame) when a rewarded video plays; true when drawn.
  static bool Draw(engine::World& world, ImFont* font, glm::vec2 displaySize);
};

}  // namespace app
