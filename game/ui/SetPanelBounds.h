// Fits its panel to the screen's safe area (clear of a notch and rounded corners) once, when
// it first runs; later changes of the safe area are not followed.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class RectTransform;
}

namespace game {

class SetPanelBounds : public engine::Component {
 public:
  void Start() override;

  // The safe area (x, y, width, height) in pixels.
  static glm::vec4 GetSafeArea();
  static float GetSafeAreaX();

 private:
  engine::ObjectRef<engine::RectTransform> panel;
};

}  // namespace game
