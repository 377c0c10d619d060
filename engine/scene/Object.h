// Base of everything the engine can hand out weak references to (game objects and
// components). Each object gets a process-wide slot + generation handle (so a stale
// reference can never reach a reused slot) and an instance id (ints, never reused).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectHandle {
  std::uint32_t slot = 0;  // 0 is "none"
  std::uint32_t generation = 0;
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the whole run, never reused (pools key their free copies by it).
  int GetInstanceID() const { return _instanceId; }
  ObjectHandle Handle() const { return _handle; }

  // True while the handle still names a live object.
  static bool IsAlive(ObjectHandle h);
  // Grows by one whenever an object is destroyed: a reader that holds many references and
  // finds it unchanged knows they all still live without asking each one.
  static std::uint64_t Destructions();

 private:
  ObjectHandle _handle;
  int _instanceId;
};

namespace detail {

struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Never destroyed, so that objects freed late at exit still find it.
template <typename T>
union Immortal {
  T value;
  constexpr Immortal() : value() {}
  ~Immortal() {}
};
// Every object's slot, slot 0 standing for "none" (main thread only, like the scene). Here,
// not behind a call: every weak reference asks it, many times a frame.
inline Immortal<std::vector<ObjectSlot>> g_objectSlots;
inline std::uint64_t g_destructions = 0;

}  // namespace detail

inline bool Object::IsAlive(ObjectHandle h) {
  const std::vector<detail::ObjectSlot>& slots = detail::g_objectSlots.value;
  return h.slot != 0 && h.slot < slots.size() && slots[h.slot].generation == h.generation &&
         slots[h.slot].object != nullptr;
}

inline std::uint64_t Object::Destructions() {
  return detail::g_destructions;
}

}  // namespace engine
