/*
 * Keeps a level's navigation mesh, the crowd walking on it and the agents' transforms in step.
 * Bake builds or patches the mesh and moves the crowd onto it, while agents that joined early wait
 * with id 0 until Place gives them a crowd id. Update then carries data both ways: transforms
 * moved from outside go into the crowd, the crowd is stepped, and blended positions come back out.
 * The _written position links the two ends, since a transform that differs from it must have been
 * moved by something else.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// A transform further than this from where its agent put it was moved by something else.
constexpr float kMovedEpsilon = 1e-3f;
// Below this speed an agent keeps its facing.
constexpr float kTurnMinSpeed = 0.1f;

// Exact comparison is enough here, because it only detects an edited field, not a computed value.
bool SameParams(const NavAgentParams& a, const NavAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.speed == b.speed &&
         a.acceleration == b.acceleration && a.stoppingDistance == b.stoppingDistance &&
         a.avoidance == b.avoidance && a.separationWeight == b.separationWeight;
}

// Compares per axis, so a shift of 0.001 or less on each axis does not count as a move.
bool Moved(const glm::vec3& a, const glm::vec3& b) {
  return std::abs(a.x - b.x) > kMovedEpsilon || std::abs(a.y - b.y) > kMovedEpsilon ||
         std::abs(a.z - b.z) > kMovedEpsilon;
}

// Yaw in degrees of a rotation's forward on the floor.
float YawOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
  // Taking x before z makes +z yaw 0 and +x yaw 90, the same convention the geometry's boxes use.
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

NavigationSystem::NavigationSystem() = default;

// Agents are not owned here, so each is left in the same detached state Remove would leave it in.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : _agents) {
    a->_system = nullptr;
    a->_id = 0;
    a->_index = -1;
  }
}

bool NavigationSystem::Bake(const NavMeshGeometry& geometry, const NavMeshBakeSettings& settings,
                            std::string* error) {
  // Patching needs a mesh baked with equal settings. If Rebake fails, the mesh is unchanged and
  // the full bake below takes over; its own reason stays in `why` and does not reach the caller.
  if (_mesh && _mesh->Settings() == settings) {
    int rebuilt = 0;
    std::string why;
    if (NavMeshBaker::Rebake(*_mesh, _geometry, geometry, &why, &rebuilt)) {
      _geometry = geometry;
      // The agents go onto the new tiles as they would onto a new mesh.
      if (rebuilt > 0 && _crowd) _crowd->Rebind(*_mesh);
      return true;
    }
  }
  std::unique_ptr<NavMesh> mesh = NavMeshBaker::Bake(geometry, settings, error);
  if (!mesh) return false;
  _geometry = geometry;
  if (_crowd) {
    // The crowd moves over before _mesh is replaced, so the old mesh is still alive during the
    // switch.
    _crowd->Rebind(*mesh);
  } else {
    _crowd = std::make_unique<NavCrowd>(*mesh, std::max<int>(64, static_cast<int>(_agents.size())));
  }
  _mesh = std::move(mesh);
  // Agents already in the crowd keep their ids through Rebind; only the waiting ones are placed.
  for (NavMeshAgent* a : _agents) {
    if (a->_id == 0) Place(*a);
  }
  return true;
}

void NavigationSystem::Clear() {
  // The ids belonged to the crowd being dropped. Zero makes Update skip these agents and the next
  // Bake place them again.
  for (NavMeshAgent* a : _agents) a->_id = 0;
  _crowd.reset();
  _mesh.reset();
  _geometry = {};
}

void NavigationSystem::AddSceneObstacles(NavMeshGeometry& geometry) {
  const auto yawOf = [](const Transform& t) { return YawOf(t.Rotation()); };
  for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
    if (!box->IsActiveAndEnabled() || box->isTrigger || box->AttachedRigidbody() != nullptr) {
      continue;
    }
    const Transform& t = box->transform();
    const glm::vec3 scale = t.LossyScale();
    const glm::vec3 centre = t.TransformPoint(box->center);
    const float h = std::abs(box->size.y * scale.y);
    // An obstacle's base is its lowest point, so half the scaled height comes off the centre: a
    // box 3 high centred at y 1.5 gets base 0.
    geometry.AddBox({centre.x, centre.y - h * 0.5f, centre.z},
                    {std::abs(box->size.x * scale.x), std::abs(box->size.z * scale.z)}, yawOf(t),
                    h);
  }
  for (CircleCollider* c : FindObjectsOfType<CircleCollider>()) {
    if (!c->IsActiveAndEnabled() || c->isTrigger || c->AttachedRigidbody() != nullptr) continue;
    const Transform& t = c->transform();
    const glm::vec3 scale = t.LossyScale();
    const glm::vec3 centre = t.TransformPoint(c->center);
    const float h = std::abs(c->height * scale.y);
    // A cylinder stays round, so uneven scaling takes the larger axis: radius 0.5 under scales 2
    // and 1 becomes 1.
    geometry.AddCylinder({centre.x, centre.y - h * 0.5f, centre.z},
                         std::abs(c->radius) * std::max(std::abs(scale.x), std::abs(scale.z)), h);
  }
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  if (agent._system != nullptr) return;
  agent._system = this;
  agent._index = static_cast<int>(_agents.size());
  _agents.push_back(&agent);
  if (_crowd) Place(agent);
}

// Requires _crowd. A stop or destination set while the agent waited is handed over here.
void NavigationSystem::Place(NavMeshAgent& agent) {
  agent._applied = agent.Params();
  agent._id = _crowd->Add(agent.transform().Position(), agent._applied);
  // Recording the transform's own position keeps the next Update from taking the placement for an
  // outside move.
  agent._written = agent.transform().Position();
  agent._previous = _crowd->Position(agent._id);
  if (agent._stopped) _crowd->SetStopped(agent._id, true);
  if (agent._hasDestination) {
    agent._hasDestination = false;
    _crowd->SetDestination(agent._id, agent._destination);
  }
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  if (agent._system != this) return;
  if (agent._id != 0 && _crowd) _crowd->Remove(agent._id);
  agent._id = 0;
  const auto i = static_cast<std::size_t>(agent._index);
  // The last agent fills the gap, so list order is not kept. The removed agent's slot is cleared
  // afterwards because it may itself be the last one, whose index the swap rewrites.
  _agents[i] = _agents.back();
  _agents[i]->_index = static_cast<int>(i);
  _agents.pop_back();
  agent._index = -1;
  agent._system = nullptr;
}

void NavigationSystem::Update() {
  if (!_crowd) return;
  const float dt = Time::DeltaTime();
  // Written as a negation so that a NaN is turned away along with zero and negative time.
  if (!(dt > 0.0f)) return;

  for (NavMeshAgent* a : _agents) {
    if (a->_id == 0) continue;
    const NavAgentParams params = a->Params();
    if (!SameParams(params, a->_applied)) {
      _crowd->SetParams(a->_id, params);
      a->_applied = params;
    }
    const glm::vec3 at = a->transform().Position();
    if (a->updatePosition && Moved(at, a->_written)) {
      // Carried off by someone else (a pool, a tween, physics): follow, still heading on.
      _crowd->MoveTo(a->_id, at);
      a->_written = at;
      // Restarting the blend here keeps the agent from sliding across from its old place.
      a->_previous = _crowd->Position(a->_id);
    }
  }

  // Fixed steps, each recording where agents were before it for the interpolation.
  const double step = std::max(stepSeconds, 1e-3f);
  _accumulator += dt;
  // The small addition keeps rounding from losing a step that is due. With 1/30 s steps and 1/60 s
  // frames, the first frame takes none and the second takes one.
  int steps = static_cast<int>(std::floor(_accumulator / step + 1e-9));
  double stepLength = step;
  const int cap = std::max(maxStepsPerFrame, 1);
  if (steps > cap) {
    // All stored time is spread over the capped steps: 2 s at 1/30 s would need 60, so 32 steps of
    // 0.0625 s run instead.
    stepLength = _accumulator / cap;
    steps = cap;
    _accumulator = 0.0;
  } else {
    _accumulator -= steps * step;
  }
  for (int i = 0; i < steps; ++i) {
    // Only the last step is blended, so only the positions just before it matter.
    if (i == steps - 1) {
      for (NavMeshAgent* a : _agents) {
        if (a->_id != 0) a->_previous = _crowd->Position(a->_id);
      }
    }
    _crowd->Update(static_cast<float>(stepLength));
  }
  // The clamp absorbs a remainder that rounding left slightly below zero.
  const float alpha = static_cast<float>(std::clamp(_accumulator / step, 0.0, 1.0));

  for (NavMeshAgent* a : _agents) {
    if (a->_id == 0) continue;
    Transform& t = a->transform();
    if (a->updatePosition) {
      const glm::vec3 p = glm::mix(a->_previous, _crowd->Position(a->_id), alpha);
      // An agent standing where it was put is not moved again: its transform (and what
      // watches it) stays unchanged.
      if (p != a->_written || t.Position() != p) t.SetPosition(p);
      a->_written = p;
    }
    if (a->updateRotation) {
      const glm::vec3 v = _crowd->Velocity(a->_id);
      const float speed2 = v.x * v.x + v.z * v.z;
      if (speed2 > kTurnMinSpeed * kTurnMinSpeed) {
        // Turn towards the velocity, at most angularSpeed · dt; nothing to do when facing it.
        const glm::vec3 f = t.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // The tiny offset avoids normalizing a zero vector when forward points straight up or
        // down; facing then becomes +z.
        const glm::vec2 facing = glm::normalize(glm::vec2(f.x, f.z) + glm::vec2(0.0f, 1e-12f));
        const glm::vec2 heading = glm::vec2(v.x, v.z) / std::sqrt(speed2);
        const float cross = facing.y * heading.x - facing.x * heading.y;  // + turns towards +x
        const float dot = glm::dot(facing, heading);
        if (dot < 0.9999999f) {
          // Facing +z and heading +x gives cross 1 and dot 0, so delta is +90; at 120 degrees per
          // second and a 1/60 s frame the turn is limited to 2.
          const float delta = glm::degrees(std::atan2(cross, dot));
          const float maxTurn = std::max(a->angularSpeed, 0.0f) * dt;
          const float yaw =
              glm::degrees(std::atan2(facing.x, facing.y)) + std::clamp(delta, -maxTurn, maxTurn);
          // The new rotation is yaw alone, so any pitch or roll is dropped once the agent turns.
          t.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        }
      }
    }
  }
}

}  // namespace engine
