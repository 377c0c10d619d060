/*
 * Loops a transform between its starting height and yMovement above it; Reset restores the
 * recorded world position.
 */
#include "game/ui/ContinuousMoveUpDownAnimation.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ContinuousMoveUpDownAnimation::StartAnimation(engine::Transform& animated) {
  target = &animated;
  _initialPosition = animated.Position();
  // The move is relative: from y 2 with yMovement 0.5 it swings between 2 and 2.5.
  engine::Tween move =
      engine::DOMoveY(animated, yMovement, duration).SetRelative().SetEase(engine::Ease::InOutSine);
  Loop(animated, move, engine::LoopType::Yoyo);
}

void ContinuousMoveUpDownAnimation::Reset() {
  if (engine::Transform* t = target.Get()) t->SetPosition(_initialPosition);
}

}  // namespace game
