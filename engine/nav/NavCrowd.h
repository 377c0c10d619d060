// Detour crowd agents on a NavMesh, behind stable ids: the plain layer under NavMeshAgent.
//
// What Detour leaves to its caller and this class adds:
// - stable agent ids (Detour reuses slot indices; a warp re-adds the agent),
// - a crowd that grows when full (Detour's has a fixed size),
// - arrival: an agent within its stopping distance of the end of its path stops there; with no
//   stopping distance it is set down exactly on the end,
// - stop / resume that keeps the destination,
// - destinations off the mesh or out of reach: the agent walks to the nearest reachable point,
// - moving every agent onto a freshly baked mesh.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace engine {

// How hard an agent works to steer round other agents (Detour's sampled velocity obstacles).
// None still keeps agents from overlapping (Detour's collision pass), and is the default:
// Detour's avoidance also steers clear of the mesh border by the agent radius, on top of the
// radius the bake already took off, so agents with it cannot reach destinations beside walls and
// stall in passages narrower than four radii.
enum class AvoidanceQuality { None, Low, Medium, Good, High };

struct NavAgentParams {
  float radius = 0.4f;
  float height = 1.8f;
  float speed = 3.5f;         // top speed, units per second
  float acceleration = 8.0f;  // units per second squared
  float stoppingDistance = 0.0f;
  AvoidanceQuality avoidance = AvoidanceQuality::None;
  // How much agents steer apart beyond not overlapping. Off by default: it keeps neighbours
  // from settling on destinations close together (a queue, say).
  float separationWeight = 0.0f;
};

// 0 is no agent.
using NavAgentId = std::uint32_t;

class NavCrowd {
 public:
  explicit NavCrowd(const NavMesh& mesh, int capacity = 64);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Places an agent at the mesh point nearest `position`.
  NavAgentId Add(glm::vec3 position, const NavAgentParams& params);
  void Remove(NavAgentId id);
  bool Has(NavAgentId id) const { return Find(id) != nullptr; }
  std::size_t Count() const { return _count; }
  int Capacity() const { return _capacity; }

  void SetParams(NavAgentId id, const NavAgentParams& params);
  const NavAgentParams& Params(NavAgentId id) const;

  // Starts (or, when stopped, records) a walk to the reachable point nearest `target`.
  // False when the mesh has nothing near at all (the agent then keeps still).
  bool SetDestination(NavAgentId id, glm::vec3 target);
  // Forgets the destination; the agent slows to a halt.
  void ResetPath(NavAgentId id);
  // A stopped agent halts at once and keeps its destination; resuming walks on to it.
  void SetStopped(NavAgentId id, bool stopped);
  bool IsStopped(NavAgentId id) const;
  // Moves the agent to the mesh point nearest `position` at once, at rest, with no path.
  void Warp(NavAgentId id, glm::vec3 position);
  // Like Warp, but it keeps its destination (walking on to it unless stopped).
  void MoveTo(NavAgentId id, glm::vec3 position);

  // Advances every agent by dt seconds. Stopped agents are not pushed by their neighbours.
  void Update(float dt);

  glm::vec3 Position(NavAgentId id) const;
  glm::vec3 Velocity(NavAgentId id) const;
  // Where the agent is headed (already moved onto the mesh), or its position without a path.
  glm::vec3 Destination(NavAgentId id) const;
  // A destination is set and not yet reached.
  bool HasPath(NavAgentId id) const;
  // The path to the destination is still being searched.
  bool PathPending(NavAgentId id) const;
  // Length of the rest of the path (straight-line while it is pending; 0 without a path).
  float RemainingDistance(NavAgentId id) const;

  // Moves every agent onto another mesh (after a re-bake), keeping positions and destinations.
  void Rebind(const NavMesh& mesh);

 private:
  struct Agent {
    int index = -1;
    NavAgentParams params;
    glm::vec3 destination{0.0f};
    bool hasDestination = false;
    bool stopped = false;
    bool arrived = false;
  };

  // An id is a slot number (plus one) with the slot's generation above it, so a removed
  // agent's id never reaches the slot's next occupant.
  struct Slot {
    Agent agent;
    std::uint32_t generation = 0;
    bool used = false;
  };
  static constexpr int kSlotBits = 16;

  const Agent* Find(NavAgentId id) const;
  Agent& AgentRef(NavAgentId id);
  const Agent& AgentRef(NavAgentId id) const;
  NavAgentId IdOf(std::size_t slot) const;
  void Build(int capacity);
  void RebuildKeepingAgents(int capacity);
  int AddToCrowd(NavAgentId id, glm::vec3 position, glm::vec3 velocity);
  void RequestMove(Agent& agent);
  void Halt(Agent& agent);
  void SettleArrival(Agent& agent);
  void Brake(Agent& agent);

  const NavMesh* _mesh;
  dtCrowd* _crowd = nullptr;
  int _capacity = 0;
  std::vector<Slot> _slots;  // walked in slot order: deterministic
  std::vector<std::uint32_t> _freeSlots;
  std::size_t _count = 0;
  std::vector<NavAgentId> _byIndex;  // crowd index -> id
  struct Pinned {
    int index;
    std::uint64_t poly;
    glm::vec3 position;
  };
  std::vector<Pinned> _pinned;  // stopped agents held in place through a step (reused)
};

}  // namespace engine
