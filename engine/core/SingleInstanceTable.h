// The components a world holds exactly one of (its managers), by kind: one weak reference per
// kind in a flat table, so finding the instance is an index, not a search or a map lookup.
// A kind's slot number is picked once per process, the reference lives in the world: two
// worlds side by side each have their own. Reached through SingleInstance<T>
// (engine/core/SingleInstance.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {

class Component;

class SingleInstanceTable {
 public:
  // The slot of kind `Key`, the same in every world (picked on first use).
  template <typename Key>
  static std::size_t SlotOf() {
    static const std::size_t slot = NewSlot();
    return slot;
  }

  // The instance in `slot`, or nullptr when none was set or it has been destroyed.
  Component* Get(std::size_t slot) const {
    return slot < _slots.size() ? _slots[slot].Get() : nullptr;
  }
  // Makes `instance` (possibly nullptr) the one in `slot`.
  void Set(std::size_t slot, Component* instance);

 private:
  static std::size_t NewSlot() { return _nextSlot.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<std::size_t> _nextSlot{0};

  std::vector<ObjectRef<Component>> _slots;
};

}  // namespace engine
