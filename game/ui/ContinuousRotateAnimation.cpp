/*
 * Spins a transform about z at an even speed; Reset sets the identity rotation, not the one it
 * started with.
 */
#include "game/ui/ContinuousRotateAnimation.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ContinuousRotateAnimation::StartAnimation(engine::Transform& animated) {
  // FastBeyond360 is needed because a shortest-way turn to 360 degrees would not move.
  engine::Tween turn =
      engine::DORotate(animated, {0.0f, 0.0f, 360.0f}, duration, engine::RotateMode::FastBeyond360)
          .SetEase(engine::Ease::Linear);
  Loop(animated, turn, engine::LoopType::Incremental);
}

void ContinuousRotateAnimation::Reset() {
  if (engine::Transform* t = target.Get()) t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
