#include "game/autoplay/BotSteering.h"

#include <algorithm>
#include <cmath>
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
  if (!_path.empty() && FlatDistance(_path.front(), at) > 0.01f) _path.insert(_path.begin(), at);
  GoRoundSolids(mesh);
  _corner = 0;
  _planned = true;
  _watchFrom = at;
  _watchTime = 0.0f;
}

void BotSteering::GoRoundSolids(const engine::NavMesh* mesh) {
  // A solid the path crosses (and neither end of the stretch stands in) is passed by one or two
  // neighbouring corners of its footprint grown by the clearance: the shortest such way round
  // that clears it. A few rounds cover paths past several solids.
  for (int round = 0; round < 8; ++round) {
    bool changed = false;
    for (std::size_t i = 0; i + 1 < _path.size() && !changed; ++i) {
      const glm::vec3 a = _path[i], b = _path[i + 1];
      for (const FloorArea& solid : _solids) {
        FloorArea grown = solid;
        grown.radius += solidClearance - 0.05f;
        grown.halfSize += glm::vec3(solidClearance - 0.05f, 0.0f, solidClearance - 0.05f);
        if (grown.Contains(a) || grown.Contains(b) || !grown.Crosses(a, b)) continue;
        // The corners, in order round the footprint.
        glm::vec3 corners[4];
        const float c = std::cos(solid.yaw), s = std::sin(solid.yaw);
        const glm::vec2 half =
            solid.circle ? glm::vec2(solid.radius) : glm::vec2(solid.halfSize.x, solid.halfSize.z);
        const glm::vec2 local[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
          const glm::vec2 p = local[k] * (half + glm::vec2(solidClearance));
          corners[k] = solid.center + glm::vec3(c * p.x + s * p.y, 0.0f, -s * p.x + c * p.y);
          corners[k].y = a.y;
        }
        const auto walkable = [&](glm::vec3 p) { return !mesh || mesh->SamplePosition(p, 0.3f); };
        const auto clear = [&](glm::vec3 p, glm::vec3 q) { return !grown.Crosses(p, q); };
        std::vector<glm::vec3> best;
        float bestLength = 1e9f;
        for (int k = 0; k < 4; ++k) {
          if (!walkable(corners[k])) continue;
          if (clear(a, corners[k]) && clear(corners[k], b)) {
            const float length = FlatDistance(a, corners[k]) + FlatDistance(corners[k], b);
            if (length < bestLength) bestLength = length, best = {corners[k]};
          }
          for (int step : {1, 3}) {
            const glm::vec3 next = corners[(k + step) % 4];
            if (!walkable(next) || !clear(a, corners[k]) || !clear(next, b)) continue;
            const float length = FlatDistance(a, corners[k]) + FlatDistance(corners[k], next) +
                                 FlatDistance(next, b);
            if (length < bestLength) bestLength = length, best = {corners[k], next};
          }
        }
        if (best.empty()) continue;
        _path.insert(_path.begin() + static_cast<std::ptrdiff_t>(i + 1), best.begin(), best.end());
        changed = true;
        break;
      }
    }
    if (!changed) return;
  }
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
