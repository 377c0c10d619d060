// The one T of the current world, as a static member of T reads it:
//
//   static SaveManager* Instance() { return _instance.Get(); }
//   static inline engine::SingleInstance<SaveManager> _instance;
//
// It holds no reference itself: each world keeps its own in its SingleInstanceTable, so an
// instance of one world is never seen from another (a second world's manager does not take
// the first one's for its own and remove itself). `Key` tells apart two single instances of
// the same type kept for different purposes.
#pragma once

#include <cstddef>

#include "engine/core/World.h"

namespace engine {

template <typename T, typename Key = T>
class SingleInstance {
 public:
  constexpr SingleInstance() = default;

  // The current world's instance; nullptr when it has none (or none is alive, or there is no
  // world).
  T* Get() const {
    World* world = World::TryCurrent();
    return world ? In(*world) : nullptr;
  }
  // The instance of `world`.
  T* In(World& world) const { return static_cast<T*>(world.SingleInstances().Get(Slot())); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const SingleInstance& a, const T* b) { return a.Get() == b; }

  // Makes `instance` the current world's one (a world must be current).
  SingleInstance& operator=(T* instance) {
    World::Current().SingleInstances().Set(Slot(), instance);
    return *this;
  }
  // The current world has none again (nothing when no world is current).
  void Reset() {
    if (World* world = World::TryCurrent()) world->SingleInstances().Set(Slot(), nullptr);
  }

 private:
  static std::size_t Slot() { return SingleInstanceTable::SlotOf<Key>(); }
};

}  // namespace engine
