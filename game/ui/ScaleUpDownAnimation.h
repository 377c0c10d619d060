// Pulses the target's scale between 1 and 1.1, for ever.
#pragma once

#include "game/ui/TweenAnimation.h"

namespace game {

class ScaleUpDownAnimation : public TweenAnimation {
 public:
  void StartAnimation(engine::Transform& target) override;
  void Reset() override;
};

}  // namespace game
