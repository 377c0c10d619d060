/*
 * Passes a component's switching, unoverridden frame hooks and routines on to the current world,
 * which acts on them. It also numbers component types, so that ComponentCast can index its tables.
 */
#include "engine/scene/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

namespace detail {

std::uint32_t TypeSlotOf(const Component& c) {
  // Keyed by type_index: the same type may have two type_info objects in two libraries.
  static std::unordered_map<std::type_index, std::uint32_t> slots;
  // The size is read before the insertion, so the first type gets 1 and the next new one 2,
  // leaving 0 for a component not yet attached. A known type keeps its number.
  const auto [it, added] =
      slots.try_emplace(std::type_index(typeid(c)), static_cast<std::uint32_t>(slots.size() + 1));
  return it->second;
}

}  // namespace detail

void Component::FixedUpdate() {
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
  // A refused coroutine runs none of its body: it is still suspended at its start, and the
  // parameter destroys its frame.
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
