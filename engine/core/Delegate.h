// A callable with an identity, so a list of handlers can remove "that handler" again
// (as multicast delegates do): a member function bound to an object compares equal to
// the same member bound to the same object. A handler bound to an engine object is
// skipped once that object is destroyed instead of reaching freed memory.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/Object.h"

namespace engine {

template <typename... Args>
class Delegate {
 public:
  Delegate() = default;

  // A member function of `target`, e.g. Delegate<bool>::Bind<&Mover::CanMove>(this).
  template <auto Method, typename C>
  static Delegate Bind(C* target) {
    Delegate d;
    d._target = target;
    d._method = &MethodTag<Method>::tag;
    if constexpr (std::is_base_of_v<Object, C>)
      if (target) d._handle = static_cast<const Object*>(target)->Handle();
    if (target)
      d._call = [target](Args... args) {
        std::invoke(Method, target, std::forward<Args>(args)...);
      };
    return d;
  }
  // A free function.
  static Delegate Function(void (*fn)(Args...)) {
    Delegate d;
    d._method = reinterpret_cast<const void*>(fn);
    d._call = fn;
    return d;
  }
  // Any callable, identified by `token` (pass the same token to remove it).
  static Delegate Callable(std::function<void(Args...)> fn, const void* token) {
    Delegate d;
    d._method = token;
    d._call = std::move(fn);
    return d;
  }

  explicit operator bool() const { return static_cast<bool>(_call); }
  // False once the bound engine object is gone.
  bool TargetAlive() const { return _handle.slot == 0 || Object::IsAlive(_handle); }

  void operator()(Args... args) const {
    if (_call && TargetAlive()) _call(std::forward<Args>(args)...);
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a._target == b._target && a._method == b._method;
  }

 private:
  template <auto Method>
  struct MethodTag {
    static constexpr char tag = 0;
  };

  const void* _target = nullptr;
  const void* _method = nullptr;
  ObjectHandle _handle;
  std::function<void(Args...)> _call;
};

}  // namespace engine
