// A character that walks on the navigation mesh. While enabled on an active object it is an
// agent of the world's crowd; its position drives its transform every frame (after Update) and,
// with `updateRotation`, it turns towards where it is going. Switched off (or its object), it
// leaves the crowd and forgets its destination.
//
// A destination off the mesh or out of reach is replaced by the nearest point it can reach.
// Stopping keeps the destination; resuming walks on to it. Configured fields are read every
// frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/nav/NavCrowd.h"
#include "engine/scene/Component.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // top speed, units per second
  float acceleration = 8.0f;    // units per second squared
  float angularSpeed = 360.0f;  // degrees per second when turning towards its way
  float stoppingDistance = 0.0f;
  float radius = 0.4f;  // keep at or below the bake's agent radius
  float height = 1.8f;
  bool updatePosition = true;
  bool updateRotation = true;
  AvoidanceQuality obstacleAvoidance = AvoidanceQuality::None;

  ~NavMeshAgent() override;

  // Starts a walk to `target` (or, while stopped, just records it). False when the mesh has no
  // walkable point at all. Before the agent is on a mesh the request is kept for when it is.
  bool SetDestination(const glm::vec3& target);
  // Where it is headed (on the mesh), or its own position with no destination.
  glm::vec3 Destination() const;
  bool IsStopped() const { return _stopped; }
  void SetStopped(bool stopped);
  // Moves it at once to the mesh point nearest `position` (and its transform there), at rest
  // and with no destination. False when there is no mesh (the transform still moves).
  bool Warp(const glm::vec3& position);
  // Forgets the destination.
  void ResetPath();

  // Length of the rest of the path (0 with none).
  float RemainingDistance() const;
  // The path is still being searched.
  bool PathPending() const;
  // A destination is set and not yet reached.
  bool HasPath() const;
  glm::vec3 Velocity() const;
  // In the crowd of a baked mesh.
  bool IsOnNavMesh() const { return _id != 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavAgentParams Params() const;

  NavigationSystem* _system = nullptr;
  NavAgentId _id = 0;
  int _index = -1;
  bool _stopped = false;
  bool _hasDestination = false;  // requested before the agent was placed
  glm::vec3 _destination{0.0f};
  glm::vec3 _written{0.0f};   // the position it last gave its transform
  glm::vec3 _previous{0.0f};  // its crowd position before the last crowd step
  NavAgentParams _applied;
};

}  // namespace engine
