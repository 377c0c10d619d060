/*
 * Builds the vertex and index lists of the built-in shapes. Build passes one MeshBuilder through
 * helpers for boxes, discs and surfaces of revolution, which add vertices first and then join them
 * by index. The builder settles each triangle's winding from its vertex normals, so the helpers
 * must supply outward normals but need not track corner direction.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace engine {

std::string_view PrimitiveShapeName(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return "Box";
    case PrimitiveShape::Sphere:
      return "Sphere";
    case PrimitiveShape::Cylinder:
      return "Cylinder";
    case PrimitiveShape::Capsule:
      return "Capsule";
    case PrimitiveShape::Plane:
      return "Plane";
    case PrimitiveShape::Cone:
      return "Cone";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

namespace {

class MeshBuilder {
 public:
  // The normal may have any length except zero, which cannot be normalised. Vertices are only
  // appended, so a returned index keeps its meaning.
  std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal) {
    _mesh.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
  }

  // Adds a triangle, ordered so that its face normal agrees with the vertex normals
  // (clockwise seen from outside; see the header). Degenerate triangles (at the poles of
  // round shapes) are dropped.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = _mesh.vertices[a];
    const auto& vb = _mesh.vertices[b];
    const auto& vc = _mesh.vertices[c];
    glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the area, so this drops triangles smaller than about
    // 5e-7 square units.
    if (glm::dot(face, face) < 1e-12f) return;
    glm::vec3 outward = va.normal + vb.normal + vc.normal;
    // Swapping two corners reverses the cross product, which turns the face outward.
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
  }

  // Splits along the diagonal a-c, so the corners must follow the outline in order. Where two
  // neighbouring corners coincide, as at a pole, one half is dropped and the other still closes
  // the surface.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  PrimitiveMesh Take() { return std::move(_mesh); }

 private:
  PrimitiveMesh _mesh;
};

void AddBox(MeshBuilder& mb) {
  // One face per axis direction, each with its own four vertices for flat normals.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      glm::vec3 u(0.0f), v(0.0f);
      // The two remaining axes span the face: for axis 1 (y), u runs along z and v along x.
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      glm::vec3 centre = n * 0.5f;
      auto a = mb.Vertex(centre - u - v, n);
      auto b = mb.Vertex(centre + u - v, n);
      auto c = mb.Vertex(centre + u + v, n);
      auto d = mb.Vertex(centre - u + v, n);
      mb.Quad(a, b, c, d);
    }
  }
}

// A ring-by-ring surface of revolution about y. `profile(t)` gives (radius, height) and
// `normal(t)` the (radial, y) normal at parameter t in [0, 1] from bottom to top.
template <typename Profile, typename Normal>
void AddRevolution(MeshBuilder& mb, int segments, int rings, Profile profile, Normal normal) {
  std::vector<std::uint32_t> previous;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    auto [radius, height] = profile(t);
    auto [nr, ny] = normal(t);
    std::vector<std::uint32_t> ring;
    // The last vertex repeats the first one's position at a full turn, so the quads below can use
    // s + 1 without wrapping round.
    for (int s = 0; s <= segments; ++s) {
      float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      glm::vec3 dir(std::sin(angle), 0.0f, std::cos(angle));
      ring.push_back(mb.Vertex(dir * radius + glm::vec3(0.0f, height, 0.0f),
                               dir * nr + glm::vec3(0.0f, ny, 0.0f)));
    }
    // The bottom ring has nothing beneath it to join.
    if (!previous.empty()) {
      for (int s = 0; s < segments; ++s) {
        mb.Quad(previous[s], previous[s + 1], ring[s + 1], ring[s]);
      }
    }
    previous = std::move(ring);
  }
}

// Makes a triangle fan round a centre vertex. It adds its own rim vertices instead of reusing
// those of a side wall, so the edge keeps a sharp change of normal. `facing` is the y of the
// normal: 1 for up, -1 for down.
void AddDisc(MeshBuilder& mb, int segments, float radius, float height, float facing) {
  glm::vec3 n(0.0f, facing, 0.0f);
  auto centre = mb.Vertex(glm::vec3(0.0f, height, 0.0f), n);
  std::vector<std::uint32_t> rim;
  for (int s = 0; s <= segments; ++s) {
    float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    rim.push_back(
        mb.Vertex(glm::vec3(std::sin(angle) * radius, height, std::cos(angle) * radius), n));
  }
  for (int s = 0; s < segments; ++s) mb.Triangle(centre, rim[s], rim[s + 1]);
}

void AddSphere(MeshBuilder& mb, int segments, float radius, float yOffset, float fromT, float toT,
               int rings) {
  // t runs from the south pole (0) to the north pole (1).
  AddRevolution(
      mb, segments, rings,
      [&](float t) {
        // Turns the chosen part of the pole-to-pole range into a latitude from -90 to 90 degrees.
        // With fromT 0 and toT 0.5, t = 1 gives latitude 0, so the surface ends at the equator.
        float phi = glm::pi<float>() * (fromT + (toT - fromT) * t) - glm::half_pi<float>();
        return std::pair{radius * std::cos(phi), radius * std::sin(phi) + yOffset};
      },
      [&](float t) {
        float phi = glm::pi<float>() * (fromT + (toT - fromT) * t) - glm::half_pi<float>();
        return std::pair{std::cos(phi), std::sin(phi)};
      });
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape, int segments) {
  segments = std::max(segments, 3);
  // Half as many rings as segments gives equal angular steps: 24 segments are 15 degrees each, and
  // so are 12 rings over 180 degrees.
  const int rings = std::max(segments / 2, 2);
  MeshBuilder mb;
  switch (shape) {
    case PrimitiveShape::Box:
      AddBox(mb);
      break;
    case PrimitiveShape::Sphere:
      AddSphere(mb, segments, 0.5f, 0.0f, 0.0f, 1.0f, rings);
      break;
    case PrimitiveShape::Cylinder:
      AddRevolution(
          mb, segments, 1,
          [](float t) {
            return std::pair{0.5f, -1.0f + 2.0f * t};
          },
          [](float) {
            return std::pair{1.0f, 0.0f};
          });
      AddDisc(mb, segments, 0.5f, -1.0f, -1.0f);
      AddDisc(mb, segments, 0.5f, 1.0f, 1.0f);
      break;
    case PrimitiveShape::Capsule: {
      // Each hemisphere covers 90 degrees, so it takes half the rings: 6 of 12 keeps the 15 degree
      // step.
      int half = std::max(rings / 2, 2);
      // The offset puts this hemisphere's equator at y = -0.5, where the straight wall begins.
      AddSphere(mb, segments, 0.5f, -0.5f, 0.0f, 0.5f, half);
      AddRevolution(
          mb, segments, 1,
          [](float t) {
            return std::pair{0.5f, -0.5f + t};
          },
          [](float) {
            return std::pair{1.0f, 0.0f};
          });
      AddSphere(mb, segments, 0.5f, 0.5f, 0.5f, 1.0f, half);
      break;
    }
    case PrimitiveShape::Plane: {
      glm::vec3 n(0.0f, 1.0f, 0.0f);
      auto a = mb.Vertex({-5.0f, 0.0f, -5.0f}, n);
      auto b = mb.Vertex({5.0f, 0.0f, -5.0f}, n);
      auto c = mb.Vertex({5.0f, 0.0f, 5.0f}, n);
      auto d = mb.Vertex({-5.0f, 0.0f, 5.0f}, n);
      mb.Quad(a, b, c, d);
      break;
    }
    case PrimitiveShape::Cone: {
      // Slant normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
      const float nr = 1.0f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
      // The top ring has radius 0, so its vertices share the tip's position but remain separate.
      // Each quad there shrinks to a single triangle.
      AddRevolution(
          mb, segments, 1,
          [](float t) {
            return std::pair{0.5f * (1.0f - t), -0.5f + t};
          },
          [=](float) {
            return std::pair{nr, ny};
          });
      AddDisc(mb, segments, 0.5f, -0.5f, -1.0f);
      break;
    }
  }
  return mb.Take();
}

}  // namespace engine
