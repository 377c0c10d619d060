// The look of an offer icon over an object: it bobs up and down and turns slowly, so an
// offer on the floor catches the eye. Drawing only; the offer clocks show and hide it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

class OfferIcon : public engine::Component {
 public:
  float bobHeight = 0.25f;    // metres up and down
  float bobSeconds = 1.2f;    // one full bob
  float turnDegrees = 90.0f;  // per second

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  glm::vec3 _rest{0.0f};
  float _phase = 0.0f;
};

}  // namespace game
