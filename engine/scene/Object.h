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

 private:
  ObjectHandle _handle;
  int _instanceId;
};

}  // namespace engine
