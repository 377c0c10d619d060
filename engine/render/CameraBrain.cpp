/*
 * Each LateUpdate turns the enabled virtual cameras into candidates, their poses already fitted to
 * the screen, and hands them to Advance with the frame's time. Advance picks the live one, keeps
 * the blend state between calls and returns the pose, which then goes to this object's transform
 * and, if it has one, its Camera's field of view.
 */
#include "engine/render/CameraBrain.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

namespace engine {

std::optional<std::size_t> CameraBrain::ChooseLive(std::span<const Candidate> candidates) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!best) {
      best = i;
      continue;
    }
    const auto& c = candidates[i];
    const auto& b = candidates[*best];
    // On a full tie the earlier candidate stays, as neither comparison holds.
    if (c.priority > b.priority ||
        (c.priority == b.priority && c.activationOrder > b.activationOrder)) {
      best = i;
    }
  }
  return best;
}

CameraPose CameraBrain::Mix(const CameraPose& from, const CameraPose& to, float t) {
  CameraPose out;
  out.position = glm::mix(from.position, to.position, t);
  out.rotation = glm::slerp(from.rotation, to.rotation, t);
  out.fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, t);
  return out;
}

void CameraBrain::LateUpdate() {
  std::vector<Candidate> candidates;
  const auto* registry = World::Current().FindSystem<Registry<VirtualCamera>>();
  if (!registry) return;
  const glm::vec2 screen = InputState::Current().ScreenSize();
  // A screen without height gives aspect 0, which skips the fitting below.
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 0.0f;
  for (VirtualCamera* vc : registry->Items()) {
    if (!vc->IsActiveAndEnabled()) continue;
    CameraPose pose = vc->State();
    if (vc->fitAspect > 0.0f && aspect > 0.0f)
      pose = Camera::FitToAspect(pose, aspect, vc->fitAspect, vc->maxFieldOfView,
                                 Camera::FloorDistance(pose));
    candidates.push_back({static_cast<std::uint64_t>(vc->GetInstanceID()), vc->priority,
                          vc->ActivationOrder(), pose});
  }
  if (candidates.empty()) return;
  CameraPose pose = Advance(candidates, Time::DeltaTime());
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

CameraPose CameraBrain::Advance(std::span<const Candidate> candidates, float dt) {
  auto live = ChooseLive(candidates);
  if (!live) return _pose;
  const Candidate& target = candidates[*live];

  if (!_liveId) {
    // The first camera ever seen: nothing to blend from.
    _liveId = target.id;
    _pose = target.pose;
    _blendDuration = 0.0f;
    return _pose;
  }
  if (*_liveId != target.id) {
    _liveId = target.id;
    // Taken before _pose is overwritten below, so it is still the pose last shown, even halfway
    // through another blend.
    _blendFrom = _pose;
    _blendTime = 0.0f;
    _blendDuration = defaultBlend;
  }

  if (IsBlending()) {
    _blendTime += dt;
    // IsBlending() requires a positive duration, so this never divides by zero; the clamp makes a
    // step past the end land exactly on the target. With a duration of 2, 0.5 s in gives t = 0.25
    // and eased of about 0.146.
    float t = glm::clamp(_blendTime / _blendDuration, 0.0f, 1.0f);
    // Ease in and out, like the default blend curve of a camera rig.
    float eased = 0.5f - 0.5f * std::cos(glm::pi<float>() * t);
    _pose = Mix(_blendFrom, target.pose, eased);
  } else {
    _pose = target.pose;
  }
  return _pose;
}

}  // namespace engine
