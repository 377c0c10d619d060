// The watched transforms of a world that changed since their watcher last looked: how the
// physics step visits only the bodies and colliders that moved, never every one of them.
// A transform is watched while something mirrors it (Transform::Watch); a change of it or of
// an ancestor queues it here once until the next Take.
#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

namespace engine {

class TransformChanges : public WorldSystem {
 public:
  // Last: it steps nothing, and a system created during the systems' loop must not land
  // before the one running (that one would then run twice).
  static constexpr int kOrder = 1000;

  void Add(Transform& transform) { _changed.emplace_back(&transform); }
  // The queued transforms (destroyed ones read as gone); each may be queued again from now.
  std::vector<ObjectRef<Transform>> Take();
  std::size_t Size() const { return _changed.size(); }

 private:
  std::vector<ObjectRef<Transform>> _changed;
};

}  // namespace engine
