/*
 * Reads the safe area and the screen size from the current input state and fits the RectTransform
 * on its own object to them.
 */
#include "game/ui/SetPanelBounds.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

glm::vec4 SetPanelBounds::GetSafeArea() {
  return engine::InputState::Current().SafeArea();
}

float SetPanelBounds::GetSafeAreaX() {
  return GetSafeArea().x;
}

void SetPanelBounds::Start() {
  panel = gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* rect = panel.Get();
  const glm::vec2 screen = engine::InputState::Current().ScreenSize();
  // With no RectTransform, or a screen size not yet above 0 on both axes, the panel keeps its
  // layout.
  if (!rect || screen.x <= 0.0f || screen.y <= 0.0f) return;
  rect->FitToArea(GetSafeArea(), screen);
}

}  // namespace game
