// What a navigation mesh is baked from: the level's walkable floor and the static obstacles
// standing on it, as plain data (a level loader or a test fills it; no scene needed).
#pragma once

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <numbers>
#include <vector>

namespace engine {

struct NavMeshGeometry {
  // A flat walkable rectangle at height y, spanning [min, max] on the floor's (x, z).
  struct FloorRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    float y = 0.0f;
  };

  // Something agents walk around. `base` is the centre of its footprint at its lowest point.
  struct Obstacle {
    enum class Shape { Box, Cylinder };
    Shape shape = Shape::Box;
    glm::vec3 base{0.0f};
    glm::vec2 size{1.0f};     // Box: extent along its own x and z
    float yawDegrees = 0.0f;  // Box: turn about +y (forward +z towards +x)
    float radius = 0.5f;      // Cylinder
    float height = 2.0f;
  };

  std::vector<FloorRect> floors;
  std::vector<Obstacle> obstacles;

  NavMeshGeometry& AddFloor(glm::vec2 min, glm::vec2 max, float y = 0.0f) {
    floors.push_back({min, max, y});
    return *this;
  }
  NavMeshGeometry& AddBox(glm::vec3 base, glm::vec2 size, float yawDegrees = 0.0f,
                          float height = 2.0f) {
    obstacles.push_back({Obstacle::Shape::Box, base, size, yawDegrees, 0.0f, height});
    return *this;
  }
  // A straight wall from `from` to `to` on the floor (x, z), standing on height `y`.
  NavMeshGeometry& AddWall(glm::vec2 from, glm::vec2 to, float thickness, float height = 2.0f,
                           float y = 0.0f) {
    const glm::vec2 d = to - from;
    const glm::vec2 mid = (from + to) * 0.5f;
    // The box's own x runs along the wall: a yaw of θ turns +x towards −z.
    const float yaw = std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    return AddBox({mid.x, y, mid.y}, {glm::length(d), thickness}, yaw, height);
  }
  NavMeshGeometry& AddCylinder(glm::vec3 base, float radius, float height = 2.0f) {
    obstacles.push_back({Obstacle::Shape::Cylinder, base, glm::vec2(0.0f), 0.0f, radius, height});
    return *this;
  }
};

}  // namespace engine
