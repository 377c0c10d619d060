/*
 * Forwards movement calls to the crowd agent named by _id, or works from a stored destination and
 * the transform while _id is 0. Enabling registers the component with the navigation system;
 * disabling or destroying it takes it out again.
 */
#include "engine/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
  if (_system != nullptr) _system->Remove(*this);
}

// The separation weight is not set here and keeps its default of 0.
NavAgentParams NavMeshAgent::Params() const {
  NavAgentParams p;
  p.radius = radius;
  p.height = height;
  p.speed = speed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  p.avoidance = obstacleAvoidance;
  return p;
}

void NavMeshAgent::OnEnable() {
  World::Current().GetSystem<NavigationSystem>().Add(*this);
}

void NavMeshAgent::OnDisable() {
  if (_system != nullptr) _system->Remove(*this);
  _hasDestination = false;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (_id == 0) {
    // Kept as given, not moved onto the mesh, so true here does not mean that the mesh has a point
    // near it.
    _destination = target;
    _hasDestination = true;
    return true;
  }
  return _system->Crowd()->SetDestination(_id, target);
}

glm::vec3 NavMeshAgent::Destination() const {
  if (_id != 0) return _system->Crowd()->Destination(_id);
  return _hasDestination ? _destination : transform().Position();
}

void NavMeshAgent::SetStopped(bool stopped) {
  // Read before _stopped is overwritten, so a repeated stop does not move the agent again.
  const bool halting = stopped && !_stopped;
  _stopped = stopped;
  if (_id == 0) return;
  NavCrowd& crowd = *_system->Crowd();
  // Must come before MoveTo, which requests the walk again for any agent not yet stopped.
  crowd.SetStopped(_id, stopped);
  if (halting) {
    // Halt where it is seen: the transform may trail the crowd by part of a step.
    crowd.MoveTo(_id, _written);
    _previous = crowd.Position(_id);
  }
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  _hasDestination = false;
  if (_id == 0) {
    transform().SetPosition(position);
    return false;
  }
  NavCrowd& crowd = *_system->Crowd();
  crowd.Warp(_id, position);
  // Read back because the crowd moves the requested position onto the mesh; the transform then
  // gets that same point.
  _written = crowd.Position(_id);
  _previous = _written;
  transform().SetPosition(_written);
  return true;
}

void NavMeshAgent::ResetPath() {
  _hasDestination = false;
  if (_id != 0) _system->Crowd()->ResetPath(_id);
}

float NavMeshAgent::RemainingDistance() const {
  if (_id != 0) return _system->Crowd()->RemainingDistance(_id);
  return _hasDestination ? glm::distance(transform().Position(), _destination) : 0.0f;
}

bool NavMeshAgent::PathPending() const {
  return _id != 0 && _system->Crowd()->PathPending(_id);
}

bool NavMeshAgent::HasPath() const {
  // A stored destination already counts as a path, though PathPending stays false until there is a
  // crowd agent.
  return _id != 0 ? _system->Crowd()->HasPath(_id) : _hasDestination;
}

glm::vec3 NavMeshAgent::Velocity() const {
  return _id != 0 ? _system->Crowd()->Velocity(_id) : glm::vec3(0.0f);
}

}  // namespace engine
