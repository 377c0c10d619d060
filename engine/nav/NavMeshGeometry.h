// What a navigation mesh is baked from: the level's walkable floor and the static obstacles
// standing on it, as plain data (a level loader or a test fills it; no scene needed).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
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
  NavMeshGeometry& AddCylinder(glm::vec3 base, float radius, float height = 2.0f) {
    obstacles.push_back({Obstacle::Shape::Cylinder, base, glm::vec2(0.0f), 0.0f, radius, height});
    return *this;
  }
};

}  // namespace engine
