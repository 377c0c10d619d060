// Bobs the target up by `yMovement` and down again, for ever.
#pragma once

#include <glm/vec3.hpp>

#include "game/ui/TweenAnimation.h"

namespace game {

class ContinuousMoveUpDownAnimation : public TweenAnimation {
 public:
  float duration = 1.0f;
  float yMovement = 0.5f;

  void StartAnimation(engine::Transform& target) override;
  void Reset() override;

 private:
  glm::vec3 _initialPosition{0.0f};
};

}  // namespace game
