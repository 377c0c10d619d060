// Base of every behaviour attached to a game object. The world calls the lifecycle
// hooks in the original engine's order:
//   Awake       once, when the object is first active (deferred while it is inactive)
//   OnEnable    every time object and component become active
//   Start       once, before the component's first Update
//   FixedUpdate every physics step (0.02 s of game time)
//   Update / LateUpdate every frame
//   OnDisable   every time either is switched off (and before OnDestroy)
//   OnDestroy   once, at the end of the frame Destroy was called in (only if awoken)
// Routines started here stop when the object is deactivated or destroyed (not when only
// the component is disabled).
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Component;

template <typename T>
T* ComponentCast(Component* c);

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy (and not yet destroyed).
  bool IsActiveAndEnabled() const { return _live; }

  // Starts `routine`; it runs at once up to its first wait. Returns its handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base hooks do nothing, and the first time one runs the world stops calling that hook
  // of this component: a collider or an image costs no frame time of its own.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;
  template <typename T>
  friend T* ComponentCast(Component* c);

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awakened = false;
  bool _started = false;
  bool _live = false;  // OnEnable has run and OnDisable has not
  bool _destroyed = false;
  bool _startQueued = false;
  std::int32_t _liveIndex = -1;
  // Slots in the world's lists of FixedUpdate, Update and LateUpdate callers (-1: not in it).
  std::int32_t _phaseIndex[3] = {-1, -1, -1};
  std::uint8_t _idlePhases = 0;          // bit per hook found to be the base's no-op
  std::vector<std::uint32_t> _routines;  // ids of running routines owned by this component
  // Dense number of the component's own (most derived) type, given when it is attached to
  // its object; 0 before that.
  std::uint32_t _typeSlot = 0;
};

namespace detail {

// Component casts by table. dynamic_cast walks the type's bases and compares their names
// as strings (type names are not merged between libraries), and GetComponent runs it for
// every component of every object it asks, every frame. The result of a cast depends only
// on the component's own type, so each type gets a dense slot number once, and each target
// type keeps the outcome per slot: the offset from the Component part to the target part,
// or "not one". Main thread only, like the scene.
inline constexpr std::int32_t kCastUnknown = INT32_MIN;
inline constexpr std::int32_t kCastNone = INT32_MIN + 1;

// The slot of `c`'s own type (new types get the next number).
std::uint32_t TypeSlotOf(const Component& c);

template <typename T>
struct CastTable {
  static inline std::vector<std::int32_t> offsets;
};

}  // namespace detail

// dynamic_cast<T*>(c) for a component (T may also be an interface beside Component), answered from
// the table after the first time a type is asked about.
template <typename T>
T* ComponentCast(Component* c) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    std::vector<std::int32_t>& table = detail::CastTable<U>::offsets;
    const std::uint32_t slot = c->_typeSlot;
    if (slot < table.size()) {
      const std::int32_t offset = table[slot];
      if (offset == detail::kCastNone) return nullptr;
      if (offset != detail::kCastUnknown)
        return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
    }
    U* cast = dynamic_cast<U*>(c);
    if (slot == 0) return cast;  // not attached yet: its type is not known for certain
    if (slot >= table.size()) table.resize(slot + 1, detail::kCastUnknown);
    table[slot] =
        cast ? static_cast<std::int32_t>(reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c))
             : detail::kCastNone;
    return cast;
  }
}
template <typename T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
