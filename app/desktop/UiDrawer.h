// Draws with Dear ImGui what lies on top of the 3D scene: the screen interface elements
// (images, texts) in their laid-out rectangles, the floating joystick where the finger
// went down, and the frame-time counter. (World texts belong to the scene: the renderer's
// WorldTextPass draws them, depth-tested.)
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/UiTree.h"

struct ImFont;

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

class UiDrawer {
 public:
  // `font` may be null (ImGui's built-in font is used). `framebufferScale` is drawable
  // pixels per ImGui unit (2 on a high-DPI screen).
  void Begin(ImFont* font, glm::vec2 drawable, float framebufferScale);

  // Images (plain, rounded, filled in part, or a named picture), texts; buttons that do not
  // react are greyed.
  void DrawElements(const std::vector<engine::UiTree::Entry>& entries);
  // The highlight around the button the gamepad has selected (none: nothing).
  void DrawSelection(const std::vector<engine::UiTree::Entry>& entries,
                     const engine::Button* selected);
  void DrawJoysticks(engine::World& world);
  void DrawFrameCounter(float frameMilliseconds);

 private:
  // UI pixels (origin bottom-left) -> ImGui coordinates (origin top-left).
  glm::vec2 ToImGui(glm::vec2 ui) const;

  ImFont* _font = nullptr;
  glm::vec2 _drawable{1.0f};
  float _scale = 1.0f;
};

}  // namespace app
