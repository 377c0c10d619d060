// Base of the components a scene holds exactly one of. `Instance()` finds the live one
// on demand and caches it; it never creates an instance and never removes duplicates.
#pragma once

#include "engine/core/World.h"
#include "engine/scene/ObjectRef.h"

namespace game {

template <typename T>
class MonoSingleton : public engine::Component {
 public:
  // The cached instance; when none is cached or it has been destroyed, the first active
  // component of type T in the loaded scenes (possibly nothing), which is then cached.
  static T* Instance() {
    if (T* cached = _instance.Get()) return cached;
    _instance = engine::FindObjectOfType<T>();
    return _instance.Get();
  }

 private:
  static inline engine::ObjectRef<T> _instance;
};

}  // namespace game
