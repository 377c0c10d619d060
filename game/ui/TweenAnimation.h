// Base of the looping decorative animations (a pulsing badge, a bobbing arrow …): each
// starts one sequence looped for ever on a target and can put the target back as it was.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace game {

class TweenAnimation : public engine::Component {
 public:
  engine::Sequence sequence;
  engine::ObjectRef<engine::Transform> target;

  virtual void StartAnimation(engine::Transform& target) = 0;
  virtual void Reset() = 0;
  // Kills the running sequence; with `reset` the target is put back.
  void StopAnimation(bool reset);

 protected:
  // Stores the target and a new sequence of `tween` alone, looped for ever.
  void Loop(engine::Transform& animated, engine::Tween tween, engine::LoopType loopType);
};

}  // namespace game
