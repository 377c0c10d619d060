/*
 * Lists a camera while it is enabled and works out on request the pose it wants, from its own
 * transform or a followed target.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace {
std::uint64_t g_activations = 0;
}

CameraPose VirtualCamera::State() const {
  CameraPose pose{transform().Position(), transform().Rotation(), fieldOfView};
  if (Transform* target = follow.Get()) pose.position = target->Position() + followOffset;
  return pose;
}

void VirtualCamera::OnEnable() {
  // Incremented first, so 0 stays the value of a camera never enabled.
  _activationOrder = ++g_activations;
  Enlist(*this);
}

void VirtualCamera::OnDisable() {
  Leave(*this);
}

}  // namespace engine
