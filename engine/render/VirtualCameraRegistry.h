// The virtual cameras switched on in a world, so the camera brain can look at them each frame
// without searching every object of the scene.
#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class VirtualCamera;

class VirtualCameraRegistry : public WorldSystem {
 public:
  static constexpr int kOrder = 300;

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  // In the order they were switched on; each leaves in its OnDisable.
  const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }

 private:
  std::vector<VirtualCamera*> _cameras;
};

}  // namespace engine
