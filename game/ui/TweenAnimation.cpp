/*
 * Holds the one looping sequence that subclasses fill through Loop and end through StopAnimation.
 */
#include "game/ui/TweenAnimation.h"

#include "engine/scene/Transform.h"

namespace game {

void TweenAnimation::StopAnimation(bool reset) {
  // Killed before the reset, or the sequence could move the target away from rest again.
  sequence.Kill();
  if (reset) Reset();
}

void TweenAnimation::Loop(engine::Transform& animated, engine::Tween tween,
                          engine::LoopType loopType) {
  target = &animated;
  sequence = engine::Sequence::Create();
  sequence.Append(tween).SetLoops(-1, loopType);
  sequence.SetTarget(animated);
}

}  // namespace game
