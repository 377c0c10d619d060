// Weak reference to a game object or component: reads as gone (null) once the object
// has been destroyed, so routines, tweens, physics callbacks and event subscribers
// never reach freed memory.
#pragma once

#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <typename T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* object)
      : _object(object), _handle(object ? Upcast(object)->Handle() : ObjectHandle{}) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ObjectRef(const ObjectRef<U>& other) : ObjectRef(other.Get()) {}

  // The object, or nullptr once it is destroyed (or when the reference is empty).
  T* Get() const { return Object::IsAlive(_handle) ? _object : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  void Reset() { *this = ObjectRef(); }

  ObjectHandle Handle() const { return _handle; }

  // Two references are equal when they name the same object, or are both gone/empty.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const ObjectRef& a, const T* b) { return a.Get() == b; }

 private:
  static const Object* Upcast(const T* o) { return o; }
  T* _object = nullptr;
  ObjectHandle _handle;
};

}  // namespace engine
