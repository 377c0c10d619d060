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
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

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
};

}  // namespace engine
