// Chooses which virtual camera the view shows and blends between them.
//
// The live camera is the one with the highest priority; among equals, the one switched on
// most recently. When the live camera changes, the view starts from wherever it was at
// that moment and eases into the new camera's (moving) pose over `defaultBlend` seconds,
// so a switch during a blend carries on smoothly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

// Sits on the camera's object: every LateUpdate it moves the camera to the live virtual
// camera's pose (blending), in game time.
class CameraBrain : public Component {
 public:
  struct Candidate {
    std::uint64_t id = 0;  // who it is (stable while it lives)
    int priority = 0;
    std::uint64_t activationOrder = 0;  // larger = switched on later
    CameraPose pose;
  };

  // Seconds a change of live camera takes; 0 cuts.
  float defaultBlend = 2.0f;

  // The index of the live camera among `candidates`, none when the list is empty.
  static std::optional<std::size_t> ChooseLive(std::span<const Candidate> candidates);

  // Advances the blend by `dt` seconds and returns the pose to show. With no candidate
  // the last pose shown stays.
  CameraPose Advance(std::span<const Candidate> candidates, float dt);

  // Gathers the active virtual cameras and moves this object's camera.
  void LateUpdate() override;

  std::optional<std::uint64_t> LiveId() const { return _liveId; }
  bool IsBlending() const { return _blendDuration > 0.0f && _blendTime < _blendDuration; }
  const CameraPose& CurrentPose() const { return _pose; }

  // Mixes two poses: t = 0 gives `from`, 1 gives `to` (rotation by the shortest way).
  static CameraPose Mix(const CameraPose& from, const CameraPose& to, float t);

 private:
  std::optional<std::uint64_t> _liveId;
  CameraPose _pose;
  CameraPose _blendFrom;
  float _blendTime = 0.0f;
  float _blendDuration = 0.0f;
};

}  // namespace engine
