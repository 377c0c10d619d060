#include "game/autoplay/BotSteering.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/nav/NavMesh.h"

namespace game {

namespace {

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A corner closer than this is passed: the next one is steered at.
constexpr float kCornerReached = 0.15f;

}  // namespace

void BotSteering::SetGoal(glm::vec3 goal) {
  if (_hasGoal && FlatDistance(goal, _requested) < 0.3f) return;  // near enough: keep the path
  _hasGoal = true;
  _planned = false;
  _requested = goal;
  _goal = goal;
  _stuckCount = 0;
  _watchTime = 0.0f;
  _sidestepLeft = 0.0f;
}

void BotSteering::Stop() {
  _hasGoal = false;
  _planned = false;
  _path.clear();
}

bool BotSteering::Arrived(glm::vec3 at) const {
  return _hasGoal && FlatDistance(at, _goal) <= arriveRadius;
}

void BotSteering::Plan(const engine::NavMesh* mesh, glm::vec3 at) {
  _path.clear();
  if (mesh) _path = mesh->FindPath(at, _goal);
  // A goal inside a solid (a machine's body) is reached at the mesh's nearest point, which
  // keeps the avatar's radius from the solid; without a mesh the way is straight.
  if (_path.empty())
    _path.push_back(_requested);
  else
    _goal = _path.back();
  _corner = 0;
  _planned = true;
  _watchFrom = at;
  _watchTime = 0.0f;
}

glm::vec2 BotSteering::Steer(const engine::NavMesh* mesh, glm::vec3 at, float dt) {
  if (!_hasGoal || Arrived(at)) return {0.0f, 0.0f};
  if (!_planned) Plan(mesh, at);

  if (_sidestepLeft > 0.0f) {
    _sidestepLeft -= dt;
    if (_sidestepLeft <= 0.0f) Plan(mesh, at);
    return _sidestep;
  }

  while (_corner + 1 < _path.size() && FlatDistance(at, _path[_corner]) < kCornerReached) ++_corner;
  const glm::vec3 corner = _path[_corner];
  glm::vec2 way(corner.x - at.x, corner.z - at.z);
  const float length = glm::length(way);
  if (length < 1e-4f) return {0.0f, 0.0f};
  const float toGoal = FlatDistance(at, _goal);
  const float deflection = std::clamp(toGoal / slowRadius, minDeflection, 1.0f);
  const glm::vec2 stick = way / length * deflection;

  // Headway: distance made good since the watch began.
  _watchTime += dt;
  if (_watchTime >= stuckSeconds) {
    if (FlatDistance(at, _watchFrom) < stuckDistance * deflection) {
      ++_stuckCount;
      // Step aside, to the left and the right by turns, then plan again from there.
      const glm::vec2 side =
          (_stuckCount % 2 == 1) ? glm::vec2(-stick.y, stick.x) : glm::vec2(stick.y, -stick.x);
      _sidestep = glm::normalize(side - stick * 0.5f);
      _sidestepLeft = sidestepSeconds;
    }
    _watchFrom = at;
    _watchTime = 0.0f;
  }
  return stick;
}

}  // namespace game
