/*
 * Each frame sets the icon on a cosine above its remembered rest position and turns it further.
 */
#include "game/offers/OfferIcon.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void OfferIcon::Awake() {
  _rest = transform().LocalPosition();
}

void OfferIcon::OnEnable() {
  _phase = 0.0f;
}

void OfferIcon::Update() {
  const float dt = engine::Time::DeltaTime();
  _phase += dt / bobSeconds;
  if (_phase > 1.0f) _phase -= std::floor(_phase);
  // Goes from 0 to bobHeight and back: at the default 0.25, phase 0.25 gives 0.125 and phase 0.5
  // gives 0.25.
  const float up = bobHeight * 0.5f * (1.0f - std::cos(_phase * 6.2831853f));
  transform().SetLocalPosition(_rest + glm::vec3(0.0f, up, 0.0f));
  glm::vec3 euler = transform().LocalEulerAngles();
  euler.y += turnDegrees * dt;
  transform().SetLocalEulerAngles(euler);
}

}  // namespace game
