// Fades the target's image out and in again, for ever.
#pragma once

#include <glm/vec4.hpp>

#include "game/ui/TweenAnimation.h"

namespace engine {
class Image;
}

namespace game {

class ContinuousFadeInOutAnimation : public TweenAnimation {
 public:
  float duration = 1.0f;

  void StartAnimation(engine::Transform& target) override;
  void Reset() override;

 private:
  engine::ObjectRef<engine::Image> _targetImage;
  glm::vec4 _initialColor{1.0f};
};

}  // namespace game
