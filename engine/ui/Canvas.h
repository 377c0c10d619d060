// The root of a screen interface. Layout happens in "reference pixels": the canvas scales
// them to the real screen so a phone layout keeps its proportions on any window, matching
// width and height in log space like the original toolkit's screen-size scaler.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 follows the screen's width, 1 its height, in between a mix.
  float matchWidthOrHeight = 0.5f;
  // Drawing order among canvases; higher is drawn later (on top).
  int sortingOrder = 0;
  // The camera a world-space canvas takes pointer rays from (none: the main camera).
  ObjectRef<Camera> worldCamera;

  // Real pixels per reference pixel on a screen of `screenSize`.
  float ScaleFactor(glm::vec2 screenSize) const;
  // The canvas's own rectangle in reference pixels.
  Rect RootRect(glm::vec2 screenSize) const;

  // A switched-on canvas is in Registry<Canvas>, which the interface's layout walks.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
