/*
 * Keeps a list, without duplicates, of cameras it doesn't own, in the order they were added.
 */
#include "engine/render/VirtualCameraRegistry.h"

#include <algorithm>

namespace engine {

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
  if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
    _cameras.push_back(&camera);
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
  // Keeps the others' order; an unlisted camera changes nothing.
  _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &camera), _cameras.end());
}

}  // namespace engine
