/*
 * Builds the pulse as a single upward tween and lets the yoyo loop play it back down.
 */
#include "game/ui/ScaleUpDownAnimation.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ScaleUpDownAnimation::StartAnimation(engine::Transform& animated) {
  // One leg lasts 0.5 s, so a full beat, 1 to 1.1 and back, takes 1 s.
  engine::Tween pulse = engine::DOScale(animated, 1.1f, 0.5f).SetEase(engine::Ease::InOutSine);
  Loop(animated, pulse, engine::LoopType::Yoyo);
}

void ScaleUpDownAnimation::Reset() {
  // The target is stored by Loop, so before the first start this does nothing.
  if (engine::Transform* t = target.Get()) t->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
