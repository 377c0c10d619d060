#include "engine/render/WalkCycle.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void WalkCycle::Awake() {
  _animator = gameObject().GetComponentInChildren<Animator>(true);
  _id = Animator::StringToHash(parameter);
  _holdId = holdParameter.empty() ? 0 : Animator::StringToHash(holdParameter);
  _rest.clear();
  for (const Limb& limb : limbs)
    _rest.push_back(limb.pivot ? limb.pivot->LocalRotation() : glm::quat(1.0f, 0, 0, 0));
  if (const Transform* b = body.Get()) _bodyRestY = b->LocalPosition().y;
}

void WalkCycle::OnEnable() {
  // Back from a pool: standing still.
  _walking = false;
  _weight = 0.0f;
  _phase = 0.0f;
  _holdWeight = 0.0f;
  _unposed = false;
  if (!_rest.empty()) Pose(0.0f);
}

void WalkCycle::Update() {
  const Animator* animator = _animator.Get();
  _walking = animator && animator->GetBool(_id);
  const float dt = Time::DeltaTime();
  const bool drawn = World::Current().Settings().drawn;
  const bool holding = _holdId != 0 && animator && animator->GetBool(_holdId);
  const float holdWas = _holdWeight;
  if (holding)
    _holdWeight = 1.0f - (1.0f - _holdWeight) * std::exp(-settleRate * dt);
  else
    _holdWeight *= std::exp(-settleRate * dt);
  if (holding && _holdWeight > 0.99f) _holdWeight = 1.0f;
  if (!holding && _holdWeight < 0.01f) _holdWeight = 0.0f;
  const bool holdMoved = _holdWeight != holdWas;
  if (_walking) {
    _weight = 1.0f;
    _phase = std::fmod(_phase + dt * stridesPerSecond * 2.0f * std::numbers::pi_v<float>,
                       2.0f * std::numbers::pi_v<float>);
  } else {
    // At rest: nothing to write (unless a pose was left unwritten and something draws now).
    if (_weight == 0.0f && !holdMoved && (!_unposed || !drawn)) return;
    if (_weight != 0.0f) _weight *= std::exp(-settleRate * dt);
    if (_weight < 0.01f) {
      _weight = 0.0f;
      _phase = 0.0f;
    }
  }
  // Nothing draws the world: the limbs keep their last pose until something does.
  _unposed = !drawn;
  if (drawn) Pose(_weight);
}

void WalkCycle::Pose(float weight) {
  for (std::size_t i = 0; i < limbs.size() && i < _rest.size(); ++i) {
    Transform* pivot = limbs[i].pivot.Get();
    if (!pivot) continue;
    float angle = weight * limbs[i].swing * std::sin(_phase + limbs[i].phase);
    // A holding limb trades its swing for the held pitch.
    if (limbs[i].holdPitch != 0.0f)
      angle = angle * (1.0f - _holdWeight) + limbs[i].holdPitch * _holdWeight;
    pivot->SetLocalRotation(_rest[i] *
                            glm::angleAxis(glm::radians(angle), glm::vec3(1.0f, 0.0f, 0.0f)));
  }
  if (Transform* b = body.Get()) {
    glm::vec3 p = b->LocalPosition();
    // Highest as a foot passes under the body: twice a stride.
    p.y = _bodyRestY + weight * bobHeight * std::abs(std::sin(_phase));
    b->SetLocalPosition(p);
  }
}

}  // namespace engine
