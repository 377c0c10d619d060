// Base of the components a scene holds exactly one of. `Instance()` finds the live one
// on demand and caches it in the current world (each world has its own); it never creates
// an instance and never removes duplicates.
#pragma once

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectRef.h"

namespace game {

template <typename T>
class MonoSingleton : public engine::Component {
 public:
  // The cached instance; when none is cached or it has been destroyed, the first active
  // component of type T in the current world's scenes (possibly nothing), which is then
  // cached there.
  static T* Instance() {
    if (T* cached = _instance.Get()) return cached;
    _instance = engine::FindObjectOfType<T>();
    return _instance.Get();
  }

 private:
  static inline engine::SingleInstance<T> _instance;
};

}  // namespace game
