// The built-in shapes a MeshRenderer draws, as triangle lists in object space.
//
// Sizes follow the original engine's primitives, centred on the object's origin:
//   Box      1 x 1 x 1
//   Sphere   diameter 1
//   Cylinder diameter 1, height 2
//   Capsule  diameter 1, height 2 (hemispherical ends)
//   Plane    10 x 10 in x-z, facing +y
//   Cone     base diameter 1 at y = -0.5, tip at y = +0.5
//
// Winding: seen from outside, a triangle's vertices run clockwise -- the original
// engine's convention for its left-handed axes (x right, y up, z forward). Numerically,
// cross(b - a, c - a) points out of the surface. The picture on screen keeps that
// clockwise order, so the renderer declares clockwise front faces.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

enum class PrimitiveShape : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Cone };

std::string_view PrimitiveShapeName(PrimitiveShape shape);

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangle list

  // `segments` is the number of steps around round shapes (at least 3).
  static PrimitiveMesh Build(PrimitiveShape shape, int segments = 24);
};

}  // namespace engine
