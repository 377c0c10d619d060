/*
 * Restarts its animation from rest on each start, and ends it on disabling only when enabling is
 * what starts it.
 */
#include "game/ui/TweenController.h"

#include "engine/scene/Transform.h"
#include "game/ui/TweenAnimation.h"

namespace game {

void TweenController::OnEnable() {
  if (startOnEnable) StartTween();
}

void TweenController::OnDisable() {
  if (!startOnEnable) return;
  if (TweenAnimation* animation = tweenAnimation.Get()) animation->sequence.Kill();
}

void TweenController::StartTween() {
  TweenAnimation* animation = tweenAnimation.Get();
  if (!animation) return;
  animation->sequence.Kill();
  // Acts on the target stored by the previous run, so that one is put back to rest before
  // StartAnimation may take another.
  animation->Reset();
  engine::Transform* t = target.Get();
  animation->StartAnimation(t ? *t : transform());
}

void TweenController::StopTween(bool reset) {
  if (TweenAnimation* animation = tweenAnimation.Get()) animation->StopAnimation(reset);
}

}  // namespace game
