/*
 * Hands each Object a slot in a process-wide table when it is constructed and gives the slot back
 * when it is destroyed. A handle pairs the slot with its generation, which is how IsAlive tells
 * one owner of a slot from the next.
 */
#include "engine/scene/Object.h"

#include <cassert>

namespace engine {

namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Main thread only, like everything in the scene.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 reserved for "none"
  std::vector<std::uint32_t> freeSlots;
  int nextInstanceId = 1;
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  auto& r = GetRegistry();
  std::uint32_t slot;
  if (!r.freeSlots.empty()) {
    slot = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  r.slots[slot].object = this;
  _handle = {slot, r.slots[slot].generation};
  _instanceId = r.nextInstanceId++;
}

Object::~Object() {
  auto& r = GetRegistry();
  auto& s = r.slots[_handle.slot];
  assert(s.object == this);
  s.object = nullptr;
  // Handles taken at generation 1 stop matching here, so when the slot is reused its new object
  // carries generation 2.
  ++s.generation;
  r.freeSlots.push_back(_handle.slot);
}

bool Object::IsAlive(ObjectHandle h) {
  if (h.slot == 0) return false;
  const auto& r = GetRegistry();
  return h.slot < r.slots.size() && r.slots[h.slot].generation == h.generation &&
         r.slots[h.slot].object != nullptr;
}

}  // namespace engine
