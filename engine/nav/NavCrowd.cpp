#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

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
  d.collisionQueryRange = d.radius * 8.0f;
  d.pathOptimizationRange = d.radius * 30.0f;
  d.separationWeight = std::max(p.separationWeight, 0.0f);
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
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
    glm::vec3 position;
    glm::vec3 velocity;
  };
  // An agent being added right now (index -1) is left to its caller.
  std::map<NavAgentId, Saved> saved;
  for (const auto& [id, a] : _agents) {
    if (a.index < 0) continue;
    const dtCrowdAgent* ag = _crowd->getAgent(a.index);
    saved[id] = {V(ag->npos), V(ag->vel)};
  }
  Build(capacity);
  for (auto& [id, a] : _agents) {
    if (a.index < 0) continue;
    a.index = AddToCrowd(id, saved[id].position, saved[id].velocity);
    if (a.hasDestination) {
      if (auto d = _mesh->NearestPoint(a.destination)) a.destination = *d;
      RequestMove(a);
    }
  }
}

int NavCrowd::AddToCrowd(NavAgentId id, glm::vec3 position, glm::vec3 velocity) {
  glm::vec3 at = position;
  if (auto nearest = _mesh->NearestPoint(position)) at = *nearest;
  const dtCrowdAgentParams params = ToDetour(_agents.at(id).params);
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

NavCrowd::Agent& NavCrowd::AgentRef(NavAgentId id) {
  return _agents.at(id);
}
const NavCrowd::Agent& NavCrowd::AgentRef(NavAgentId id) const {
  return _agents.at(id);
}

NavAgentId NavCrowd::Add(glm::vec3 position, const NavAgentParams& params) {
  const NavAgentId id = _nextId++;
  Agent& a = _agents[id];
  a.params = params;
  a.index = -1;
  a.index = AddToCrowd(id, position, glm::vec3(0.0f));
  return id;
}

void NavCrowd::Remove(NavAgentId id) {
  auto it = _agents.find(id);
  if (it == _agents.end()) return;
  if (it->second.index >= 0) {
    _crowd->removeAgent(it->second.index);
    _byIndex[it->second.index] = 0;
  }
  _agents.erase(it);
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
  if (!(dt > 0.0f) || _agents.empty()) return;
  for (auto& [id, a] : _agents) {
    if (a.hasDestination && !a.stopped && !a.arrived) Brake(a);
  }
  _crowd->update(dt, nullptr);
  for (auto& [id, a] : _agents) {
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
