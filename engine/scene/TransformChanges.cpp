/*
 * Empties the queue in one move and lowers each surviving transform's queued flag, letting it
 * queue again.
 */
#include "engine/scene/TransformChanges.h"

#include <utility>

namespace engine {

std::vector<ObjectRef<Transform>> TransformChanges::Take() {
  std::vector<ObjectRef<Transform>> taken = std::exchange(_changed, {});
  for (const auto& ref : taken)
    if (Transform* t = ref.Get()) t->_queued = false;
  return taken;
}

}  // namespace engine
