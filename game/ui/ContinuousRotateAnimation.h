// Turns the target about its z axis, a full turn every `duration`, for ever.
#pragma once

#include "game/ui/TweenAnimation.h"

namespace game {

class ContinuousRotateAnimation : public TweenAnimation {
 public:
  float duration = 1.0f;

  void StartAnimation(engine::Transform& target) override;
  void Reset() override;
};

}  // namespace game
