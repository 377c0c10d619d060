/*
 * Passes a component's requests on to the current world: skipping idle phases, switching on or
 * off, and running routines with this component as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::FixedUpdate() {
  // An override mustn't call this base version, or the world stops calling that override too.
  World::Current().SkipPhase(*this, World::kFixedUpdatePhase);
}

void Component::Update() {
  World::Current().SkipPhase(*this, World::kUpdatePhase);
}

void Component::LateUpdate() {
  World::Current().SkipPhase(*this, World::kLateUpdatePhase);
}

Transform& Component::transform() const {
  return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  auto& world = World::Current();
  if (enabled)
    world.ActivateComponent(*this);
  else
    world.DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's state counts, so a disabled component can still start routines. A refused
  // routine never runs, and its returned handle tests false.
  if (!_gameObject->ActiveInHierarchy() || _destroyed) {
    Log::Error("Routine couldn't be started because the game object '{}' is inactive!",
               _gameObject->Name());
    return {};
  }
  return World::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  World::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  World::Current().Routines().StopAllOf(*this);
}

}  // namespace engine
