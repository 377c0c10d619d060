/*
 * Plays a rise and a punch in scale from the rest pose that Awake records.
 */
#include "game/shopfloor/SaleValuePop.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void SaleValuePop::Awake() {
  _restPosition = transform().LocalPosition();
  _restScale = transform().LocalScale();
}

void SaleValuePop::Restart() {
  // Running tweens are killed and the rest pose restored first, so quick repeats neither fight
  // each other nor add up their rise.
  engine::DOKill(transform());
  transform().SetLocalPosition(_restPosition);
  transform().SetLocalScale(_restScale);
  _playing = true;
  engine::DOLocalMove(transform(), _restPosition + glm::vec3(0.0f, rise, 0.0f), duration)
      .SetUpdate(true);
  engine::DOPunchScale(transform(), _restScale * 0.4f, duration, 6, 0.6f)
      .SetUpdate(true)
      .OnComplete([this] { _playing = false; });
}

void SaleValuePop::Complete() {
  engine::DOKill(transform(), true);
  _playing = false;
}

}  // namespace game
