#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Below this an agent counts as standing on its destination.
constexpr float kArriveDistance = 0.05f;

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = std::max(p.radius, 0.01f);
  d.height = std::max(p.height, 0.01f);
  d.maxAcceleration = std::max(p.acceleration, 0.0f);
  d.maxSpeed = std::max(p.speed, 0.0f);
  // Neighbours (and, for avoidance, walls) within this range are looked at each update; without
  // avoidance only touching neighbours matter.
  d.collisionQueryRange = d.radius * (p.avoidance == AvoidanceQuality::None ? 3.0f : 8.0f);
  d.pathOptimizationRange = d.radius * 6.0f;  // used only with DT_CROWD_OPTIMIZE_VIS
  // No per-update visibility shortcut (DT_CROWD_OPTIMIZE_VIS): on floors of large convex
  // polygons the string-pulled corridor is already as short (measured: the same walked length
  // over 200 random walks), and the ray cast is an eighth of the crowd's cost.
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoidance != AvoidanceQuality::None) {
    d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    d.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
  }
  if (d.separationWeight > 0.0f) d.updateFlags |= DT_CROWD_SEPARATION;
  d.queryFilterType = 0;
  return d;
}

bool IsPending(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 V(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity) : _mesh(&mesh) {
  Build(std::max(capacity, 1));
}

NavCrowd::~NavCrowd() {
  dtFreeCrowd(_crowd);
}

void NavCrowd::Build(int capacity) {
  dtFreeCrowd(_crowd);
  _crowd = dtAllocCrowd();
  _capacity = capacity;
  const float maxRadius = std::max(_mesh->Settings().agentRadius * 2.0f, 1.0f);
  _crowd->init(capacity, maxRadius, _mesh->Detour());
  // The four avoidance qualities, from the cheapest up (Detour's own sample settings).
  const unsigned char settings[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 2}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *_crowd->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = settings[i][0];
    p.adaptiveRings = settings[i][1];
    p.adaptiveDepth = settings[i][2];
    _crowd->setObstacleAvoidanceParams(i, &p);
  }
  _byIndex.assign(capacity, 0);
}

void NavCrowd::RebuildKeepingAgents(int capacity) {
  struct Saved {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
  };
  // An agent being added right now (index -1) is left to its caller.
  std::vector<Saved> saved(_slots.size());
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    const Agent& a = _slots[i].agent;
    if (!_slots[i].used || a.index < 0) continue;
    const dtCrowdAgent* ag = _crowd->getAgent(a.index);
    saved[i] = {V(ag->npos), V(ag->vel)};
  }
  Build(capacity);
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    Agent& a = _slots[i].agent;
    if (!_slots[i].used || a.index < 0) continue;
    a.index = AddToCrowd(IdOf(i), saved[i].position, saved[i].velocity);
    if (a.hasDestination) {
      if (auto d = _mesh->NearestPoint(a.destination)) a.destination = *d;
      RequestMove(a);
    }
  }
}

int NavCrowd::AddToCrowd(NavAgentId id, glm::vec3 position, glm::vec3 velocity) {
  glm::vec3 at = position;
  if (auto nearest = _mesh->NearestPoint(position)) at = *nearest;
  const dtCrowdAgentParams params = ToDetour(AgentRef(id).params);
  int index = _crowd->addAgent(&at.x, &params);
  if (index < 0) {
    RebuildKeepingAgents(_capacity * 2);  // re-adds every other agent first
    index = _crowd->addAgent(&at.x, &params);
  }
  assert(index >= 0);
  dtCrowdAgent* ag = _crowd->getEditableAgent(index);
  dtVcopy(ag->vel, &velocity.x);
  _byIndex[index] = id;
  return index;
}

NavAgentId NavCrowd::IdOf(std::size_t slot) const {
  return (_slots[slot].generation << kSlotBits) | static_cast<NavAgentId>(slot + 1);
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const {
  const std::size_t slot = (id & ((1u << kSlotBits) - 1)) - 1;
  if (slot >= _slots.size() || !_slots[slot].used || _slots[slot].generation != id >> kSlotBits) {
    return nullptr;
  }
  return &_slots[slot].agent;
}

const NavCrowd::Agent& NavCrowd::AgentRef(NavAgentId id) const {
  const Agent* a = Find(id);
  if (a == nullptr) throw std::out_of_range("NavCrowd: no agent " + std::to_string(id));
  return *a;
}

NavCrowd::Agent& NavCrowd::AgentRef(NavAgentId id) {
  return const_cast<Agent&>(std::as_const(*this).AgentRef(id));
}

NavAgentId NavCrowd::Add(glm::vec3 position, const NavAgentParams& params) {
  std::size_t slot = 0;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    assert(_slots.size() + 1 < (1u << kSlotBits));
    slot = _slots.size();
    _slots.emplace_back();
  }
  Slot& s = _slots[slot];
  s.used = true;
  s.agent = Agent{};
  s.agent.params = params;
  ++_count;
  const NavAgentId id = IdOf(slot);
  s.agent.index = AddToCrowd(id, position, glm::vec3(0.0f));
  return id;
}

void NavCrowd::Remove(NavAgentId id) {
  if (Find(id) == nullptr) return;
  const std::size_t slot = (id & ((1u << kSlotBits) - 1)) - 1;
  Slot& s = _slots[slot];
  if (s.agent.index >= 0) {
    _crowd->removeAgent(s.agent.index);
    _byIndex[s.agent.index] = 0;
  }
  s.used = false;
  s.generation = (s.generation + 1) & ((1u << (32 - kSlotBits)) - 1);
  _freeSlots.push_back(static_cast<std::uint32_t>(slot));
  --_count;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  Agent& a = AgentRef(id);
  a.params = params;
  const dtCrowdAgentParams d = ToDetour(params);
  _crowd->updateAgentParameters(a.index, &d);
}

const NavAgentParams& NavCrowd::Params(NavAgentId id) const {
  return AgentRef(id).params;
}

void NavCrowd::RequestMove(Agent& a) {
  if (!a.hasDestination || a.stopped || a.arrived) return;
  dtPolyRef ref = 0;
  glm::vec3 target;
  if (!_mesh->FindNearest(a.destination, &ref, &target)) return;
  _crowd->requestMoveTarget(a.index, ref, &target.x);
}

void NavCrowd::Halt(Agent& a) {
  _crowd->resetMoveTarget(a.index);
  dtCrowdAgent* ag = _crowd->getEditableAgent(a.index);
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
  ag->desiredSpeed = 0.0f;
}

bool NavCrowd::SetDestination(NavAgentId id, glm::vec3 target) {
  Agent& a = AgentRef(id);
  const std::optional<glm::vec3> onMesh = _mesh->NearestPoint(target);
  if (!onMesh) return false;
  a.destination = *onMesh;
  a.hasDestination = true;
  a.arrived = false;
  RequestMove(a);
  return true;
}

void NavCrowd::ResetPath(NavAgentId id) {
  Agent& a = AgentRef(id);
  a.hasDestination = false;
  a.arrived = false;
  _crowd->resetMoveTarget(a.index);
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  Agent& a = AgentRef(id);
  if (a.stopped == stopped) return;
  a.stopped = stopped;
  if (stopped) {
    Halt(a);
  } else {
    RequestMove(a);
  }
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  return AgentRef(id).stopped;
}

void NavCrowd::Warp(NavAgentId id, glm::vec3 position) {
  Agent& a = AgentRef(id);
  _crowd->removeAgent(a.index);
  _byIndex[a.index] = 0;
  a.hasDestination = false;
  a.arrived = false;
  a.index = -1;
  a.index = AddToCrowd(id, position, glm::vec3(0.0f));
}

void NavCrowd::MoveTo(NavAgentId id, glm::vec3 position) {
  const Agent before = AgentRef(id);
  Warp(id, position);
  Agent& a = AgentRef(id);
  a.destination = before.destination;
  a.hasDestination = before.hasDestination;
  a.arrived = before.arrived;
  RequestMove(a);
}

void NavCrowd::SettleArrival(Agent& a) {
  dtCrowdAgent* ag = _crowd->getEditableAgent(a.index);
  if (a.params.stoppingDistance <= kArriveDistance) {
    // Set it down on the end of the path: Detour's braking only ever approaches it.
    ag->corridor.movePosition(ag->corridor.getTarget(), _mesh->Query(), &_mesh->Filter());
    dtVcopy(ag->npos, ag->corridor.getPos());
    a.destination = V(ag->npos);
    Halt(a);
  } else {
    // The end of the corridor is the reachable point nearest the goal.
    a.destination = V(ag->corridor.getTarget());
    Halt(a);  // braking has already brought it nearly to rest
    ag->params.maxSpeed = a.params.speed;
  }
  a.arrived = true;
}

void NavCrowd::Brake(Agent& a) {
  // Detour only brakes within two radii of the end of the path; an agent meant to stop short
  // of it brakes so as to come to rest at its stopping distance.
  dtCrowdAgent* ag = _crowd->getEditableAgent(a.index);
  float top = std::max(a.params.speed, 0.0f);
  if (a.params.stoppingDistance > kArriveDistance &&
      ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const float left = RemainingDistance(_byIndex[a.index]) - a.params.stoppingDistance;
    top = std::min(
        top,
        std::sqrt(2.0f * std::max(a.params.acceleration, 0.0f) * std::max(left, 0.0f)) + 0.05f);
  }
  ag->params.maxSpeed = top;
}

void NavCrowd::Update(float dt) {
  if (!(dt > 0.0f) || _count == 0) return;
  // When every agent stands its ground (a queue with nobody walking), the step would move
  // nobody: each is put back where it stood, with no velocity, and Detour keeps nothing from
  // one step to the next that a later step does not make afresh (neighbours, corners, desired
  // velocities; no target, so no path to keep up). So there is no step to take.
  if (std::all_of(_slots.begin(), _slots.end(),
                  [](const Slot& s) { return !s.used || s.agent.index < 0 || s.agent.stopped; }))
    return;
  for (Slot& s : _slots) {
    Agent& a = s.agent;
    if (s.used && a.hasDestination && !a.stopped && !a.arrived) Brake(a);
  }
  // A stopped agent stands its ground: Detour's collision pass would shove it aside for any
  // neighbour walking past (half the overlap each), so a queue would jostle and drift. It is
  // put back after the step; walkers steer round it (avoidance) or slide along it.
  _pinned.clear();
  for (const Slot& s : _slots) {
    if (!s.used || !s.agent.stopped || s.agent.index < 0) continue;
    const dtCrowdAgent* ag = _crowd->getAgent(s.agent.index);
    _pinned.push_back({s.agent.index, ag->corridor.getFirstPoly(), V(ag->npos)});
  }
  // An agent with no target, no desired velocity and no desired speed (halted: arrived,
  // stopped, never sent) gets a new velocity of exactly zero from the avoidance sampling, as
  // every sample is the zero velocity: Detour would still weigh each against every neighbour
  // and wall. Such an agent skips the sampling for this step (the same zero, taken from its
  // desired velocity), which is most of a standing queue's cost.
  for (const Slot& s : _slots) {
    if (!s.used || s.agent.index < 0 || s.agent.params.avoidance == AvoidanceQuality::None)
      continue;
    dtCrowdAgent* ag = _crowd->getEditableAgent(s.agent.index);
    const bool idle = ag->targetState == DT_CROWDAGENT_TARGET_NONE && ag->desiredSpeed == 0.0f &&
                      ag->dvel[0] == 0.0f && ag->dvel[1] == 0.0f && ag->dvel[2] == 0.0f;
    if (idle)
      ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    else
      ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  _crowd->update(dt, nullptr);
  for (const Pinned& p : _pinned) {
    dtCrowdAgent* ag = _crowd->getEditableAgent(p.index);
    dtVcopy(ag->npos, &p.position.x);
    ag->corridor.reset(static_cast<dtPolyRef>(p.poly), &p.position.x);
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  }
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (!_slots[i].used) continue;
    Agent& a = _slots[i].agent;
    const NavAgentId id = IdOf(i);
    if (!a.hasDestination || a.stopped || a.arrived) continue;
    const dtCrowdAgent* ag = _crowd->getAgent(a.index);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      Log::Debug("NavCrowd: no path for agent {}; it stays where it is", id);
      Halt(a);
      a.arrived = true;
      continue;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    if (RemainingDistance(id) <= std::max(a.params.stoppingDistance, kArriveDistance)) {
      SettleArrival(a);
    }
  }
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
  return V(_crowd->getAgent(AgentRef(id).index)->npos);
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
  return V(_crowd->getAgent(AgentRef(id).index)->vel);
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const {
  const Agent& a = AgentRef(id);
  return a.hasDestination ? a.destination : Position(id);
}

bool NavCrowd::HasPath(NavAgentId id) const {
  const Agent& a = AgentRef(id);
  return a.hasDestination && !a.arrived;
}

bool NavCrowd::PathPending(NavAgentId id) const {
  const Agent& a = AgentRef(id);
  if (!a.hasDestination || a.arrived || a.stopped) return false;
  return IsPending(_crowd->getAgent(a.index)->targetState);
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
  const Agent& a = AgentRef(id);
  if (!a.hasDestination) return 0.0f;
  const dtCrowdAgent* ag = _crowd->getAgent(a.index);
  const glm::vec3 pos = V(ag->npos);
  if (a.arrived || a.stopped || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
    return glm::distance(pos, a.destination);
  }
  // Along the corners Detour steers by; past the last known corner, straight to the goal.
  float total = 0.0f;
  glm::vec3 from = pos;
  bool reachedEnd = false;
  for (int i = 0; i < ag->ncorners; ++i) {
    const glm::vec3 c = V(&ag->cornerVerts[i * 3]);
    total += glm::distance(from, c);
    from = c;
    if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
  }
  if (!reachedEnd) total += glm::distance(from, V(ag->corridor.getTarget()));
  return total;
}

void NavCrowd::Rebind(const NavMesh& mesh) {
  _mesh = &mesh;
  RebuildKeepingAgents(_capacity);
}

}  // namespace engine
