// Starts and stops a TweenAnimation on a target (its own transform unless told otherwise),
// by call or, with `startOnEnable`, whenever it is switched on and off.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Transform;
}

namespace game {

class TweenAnimation;

class TweenController : public engine::Component {
 public:
  engine::ObjectRef<TweenAnimation> tweenAnimation;
  engine::ObjectRef<engine::Transform> target;
  bool startOnEnable = false;

  void OnEnable() override;
  void OnDisable() override;

  void StartTween();
  void StopTween(bool reset);
};

}  // namespace game
