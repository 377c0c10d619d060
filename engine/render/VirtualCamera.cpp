#include "engine/render/VirtualCamera.h"

#include "engine/core/World.h"
#include "engine/render/VirtualCameraRegistry.h"
#include "engine/scene/GameObject.h"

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
  _activationOrder = ++g_activations;
  World::Current().GetSystem<VirtualCameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisable() {
  if (auto* registry = World::Current().FindSystem<VirtualCameraRegistry>())
    registry->Remove(*this);
}

}  // namespace engine
