/*
 * Loops an image's alpha between its starting value and zero, and puts the recorded colour back on
 * Reset.
 */
#include "game/ui/ContinuousFadeInOutAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace game {

void ContinuousFadeInOutAnimation::StartAnimation(engine::Transform& animated) {
  target = &animated;
  engine::Image* image = animated.gameObject().GetComponent<engine::Image>();
  _targetImage = image;
  if (!image) return;
  // Recorded at every start, so the image should have its full colour by then: Reset restores
  // whatever was found here.
  _initialColor = image->color;
  // The tween outlives this call, so its getter and setter look the image up each time.
  engine::ObjectRef<engine::Image> ref = image;
  engine::Tween fade =
      engine::Tween::ToAlpha([ref] { return ref.Get() ? ref.Get()->color : glm::vec4(0.0f); },
                             [ref](glm::vec4 c) {
                               if (engine::Image* i = ref.Get()) i->color = c;
                             },
                             0.0f, duration)
          .SetEase(engine::Ease::InOutSine)
          .SetTarget(*image);
  Loop(animated, fade, engine::LoopType::Yoyo);
}

void ContinuousFadeInOutAnimation::Reset() {
  if (!target.Get()) return;
  if (engine::Image* image = _targetImage.Get()) image->color = _initialColor;
}

}  // namespace game
