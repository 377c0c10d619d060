// A camera position the view can be handed to. The camera brain shows the active virtual
// camera with the highest priority; raising one's priority above the others makes the view
// blend to it, lowering it again blends back.
#pragma once

#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 60.0f;
  // With a target the camera sits at the target's position + `followOffset` (world
  // axes) and keeps its own rotation, so it tracks without turning; without one it stays
  // where its object is.
  ObjectRef<Transform> follow;
  glm::vec3 followOffset{0.0f, 10.0f, -8.0f};
  // On a screen narrower than this aspect the brain widens the view to keep the width it
  // has at this aspect (Camera::FitToAspect); 0 leaves the pose as it is. A camera framed
  // for a landscape screen (an area's overview) sets it; the follow camera frames itself.
  float fitAspect = 0.0f;
  float maxFieldOfView = 75.0f;

  // Where this camera wants the view now.
  CameraPose State() const;
  // Larger = switched on more recently (ties of priority go to the latest).
  std::uint64_t ActivationOrder() const { return _activationOrder; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t _activationOrder = 0;
};

}  // namespace engine
