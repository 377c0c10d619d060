/*
 * Gives each object a slot in the shared table and an instance id on construction, and frees the
 * slot on destruction for a later object to take.
 */
#include "engine/scene/Object.h"

#include <cassert>

namespace engine {

namespace {

// Main thread only, like everything in the scene.
struct Registry {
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
  auto& slots = detail::g_objectSlots.value;
  if (slots.empty()) slots.emplace_back();  // slot 0: "none"
  std::uint32_t slot;
  if (!r.freeSlots.empty()) {
    slot = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot].object = this;
  _handle = {slot, slots[slot].generation};
  _instanceId = r.nextInstanceId++;
}

Object::~Object() {
  auto& r = GetRegistry();
  auto& s = detail::g_objectSlots.value[_handle.slot];
  assert(s.object == this);
  s.object = nullptr;
  // Makes old handles stale before the slot is reused: {5, 1} stops matching once slot 5 moves to
  // generation 2.
  ++s.generation;
  ++detail::g_destructions;
  r.freeSlots.push_back(_handle.slot);
}

}  // namespace engine
