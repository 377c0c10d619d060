/*
 * Turns splines and ropes into round tube meshes and draws them as lit, opaque, shadow-casting
 * geometry. Collect gathers the frame's drawables into a list, refreshing GPU meshes kept in two
 * caches keyed by instance ID, and the shadow and opaque stages then only walk that list. A
 * spline's mesh is uploaded again only when its version changes, while a rope's is rebuilt every
 * frame by TubeThrough. List entries point into the caches, so Collect must run before the draws,
 * and entries not seen in the current frame are dropped at its end.
 */
#include "app/desktop/TubePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/physics/Rope.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/SplineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace app {

namespace {

constexpr int kSplineSides = 10;
// A rope is thin and its particles are close: fewer sides and two samples a stretch read as
// a smooth yarn at the game's camera distance.
constexpr int kRopeSides = 7;
// The smallest shadow map whose texels are fine enough for a rope's shadow.
constexpr int kRopeShadowMapSize = 2048;
constexpr int kRopeSamplesPerSegment = 2;

// The curve passes through p1 at t = 0 and p2 at t = 1, and p0 and p3 only shape its slope there.
// Neighbouring stretches share that slope, so the joints show no kink.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Any unit vector at right angles to `t`.
glm::vec3 Perpendicular(const glm::vec3& t) {
  // Crossing with a nearly parallel axis would give a vector too short to normalise, so steep
  // directions use x instead of up. `t` must have unit length.
  const glm::vec3 axis =
      std::abs(t.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::normalize(glm::cross(t, axis));
}

}  // namespace

// Sweeps a ring of `sides` vertices along a smooth curve through the points. The ends stay open.
// Fewer than two distinct points or three sides give an empty mesh. Four points with two samples a
// stretch and seven sides make at most 7 rings, 49 vertices and 252 indices.
engine::PrimitiveMesh TubeThrough(std::span<const glm::vec3> points, float radius, int sides,
                                  int perSegment) {
  engine::PrimitiveMesh mesh;
  if (points.size() < 2 || sides < 3) return mesh;
  perSegment = std::max(1, perSegment);

  // The smooth path; points closer than a hair are one point (a frame needs a direction).
  std::vector<glm::vec3> path;
  path.reserve((points.size() - 1) * static_cast<std::size_t>(perSegment) + 1);
  const std::size_t last = points.size() - 1;
  auto add = [&](const glm::vec3& p) {
    if (path.empty() || glm::distance(path.back(), p) > 1e-5f) path.push_back(p);
  };
  for (std::size_t i = 0; i < last; ++i) {
    // The first and last stretches lack an outer neighbour, so the end point stands in for it.
    const glm::vec3& p0 = points[i == 0 ? 0 : i - 1];
    const glm::vec3& p3 = points[std::min(i + 2, last)];
    // The stretch's end is left out because it is the next one's start; the very last point is
    // added after the loop.
    for (int k = 0; k < perSegment; ++k)
      add(CatmullRom(p0, points[i], points[i + 1], p3,
                     static_cast<float>(k) / static_cast<float>(perSegment)));
  }
  add(points[last]);
  // Points that all coincide collapse to one, which has no direction to sweep along.
  if (path.size() < 2) return mesh;

  const std::size_t rings = path.size();
  mesh.vertices.reserve(rings * static_cast<std::size_t>(sides));
  glm::vec3 normal(0.0f);
  for (std::size_t i = 0; i < rings; ++i) {
    // The direction at a ring runs from the point before it to the point after it, which halves
    // the bend between the two stretches. The end rings have only one neighbour to use.
    const glm::vec3 ahead = path[std::min(i + 1, rings - 1)] - path[i == 0 ? 0 : i - 1];
    const glm::vec3 tangent = glm::normalize(ahead);
    // Carry the last ring's normal over: project it off the new tangent (no twist).
    if (i == 0) {
      normal = Perpendicular(tangent);
    } else {
      const glm::vec3 projected = normal - glm::dot(normal, tangent) * tangent;
      // After a right-angle turn the old normal can lie along the new tangent, leaving nothing to
      // project, so a fresh one is picked.
      normal = glm::length(projected) > 1e-4f ? glm::normalize(projected) : Perpendicular(tangent);
    }
    const glm::vec3 binormal = glm::cross(tangent, normal);
    for (int s = 0; s < sides; ++s) {
      const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
      // `normal` and `binormal` are perpendicular unit vectors, so `out` has unit length and
      // serves as both the offset direction and the surface normal.
      const glm::vec3 out = std::cos(angle) * normal + std::sin(angle) * binormal;
      mesh.vertices.push_back({path[i] + out * radius, out});
    }
  }
  // Seen from outside, (a_s, b_s, a_s+1) and (a_s+1, b_s, b_s+1) run clockwise.
  mesh.indices.reserve((rings - 1) * static_cast<std::size_t>(sides) * 6);
  // Sides wrap around, so the last strip closes onto the first vertex of the ring: with seven
  // sides, side 7 of ring 2 is index 14.
  const auto at = [sides](std::size_t ring, int side) {
    return static_cast<std::uint32_t>(ring * static_cast<std::size_t>(sides) +
                                      static_cast<std::size_t>(side % sides));
  };
  for (std::size_t i = 0; i + 1 < rings; ++i) {
    for (int s = 0; s < sides; ++s) {
      mesh.indices.insert(mesh.indices.end(), {at(i, s), at(i + 1, s), at(i, s + 1)});
      mesh.indices.insert(mesh.indices.end(), {at(i, s + 1), at(i + 1, s), at(i + 1, s + 1)});
    }
  }
  return mesh;
}

TubePass::~TubePass() {
  // Each mesh's GPU side is released by hand, so the GL context must still be current.
  for (auto* cache : {&_splines, &_ropes})
    for (auto& [id, entry] : *cache) entry.mesh.Destroy();
}

bool TubePass::Init(const engine::RenderQuality& quality, std::string& error) {
  // Below this size ropes cast no shadow, while splines still do.
  _ropeShadows = quality.shadowMapSize >= kRopeShadowMapSize;
  return _lit.Init(quality, error);
}

TubePass::Cached& TubePass::Entry(std::unordered_map<int, Cached>& cache, int id) {
  // An unknown ID gets a new entry here. An unordered_map keeps its elements in place when it
  // grows, so mesh pointers already in `_items` stay valid as more are added.
  Cached& entry = cache[id];
  entry.seenFrame = _frame;
  return entry;
}

// Anything Collect skipped or no longer found gives up its GPU mesh here. Entries in `_items` were
// marked this frame, so their pointers survive.
void TubePass::Prune(std::unordered_map<int, Cached>& cache) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.seenFrame == _frame) {
      ++it;
    } else {
      it->second.mesh.Destroy();
      // erase returns the following entry, so the iterator is advanced by hand only when an entry
      // is kept.
      it = cache.erase(it);
    }
  }
}

void TubePass::Collect(engine::World& world, const FrameView&) {
  // The new number makes every cached entry count as unseen until Entry marks it.
  ++_frame;
  _items.clear();
  if (const auto* splines = world.FindSystem<engine::Registry<engine::SplineRenderer>>()) {
    for (const engine::SplineRenderer* spline : splines->Items()) {
      if (spline->Samples().size() < 2) continue;
      Cached& entry = Entry(_splines, spline->GetInstanceID());
      // Moving or recolouring a spline needs no upload, since its matrix and colour are read anew
      // each frame.
      if (entry.version != spline->Version()) {
        entry.mesh.Upload(spline->BuildTube(kSplineSides));
        entry.version = spline->Version();
      }
      const glm::vec4 color = spline->material ? spline->material->color : glm::vec4(1.0f);
      _items.push_back({&entry.mesh, spline->transform().LocalToWorldMatrix(), color, true});
    }
  }
  if (const auto* ropes = world.FindSystem<engine::Registry<engine::RopeRenderer>>()) {
    for (const engine::RopeRenderer* look : ropes->Items()) {
      const engine::Rope* rope = look->DrawnRope();
      if (!rope || !rope->IsActiveAndEnabled() || rope->ActiveCount() < 2) continue;
      Cached& entry = Entry(_ropes, look->GetInstanceID());
      // The particles are in world space and move every step: built afresh each frame.
      entry.mesh.Upload(TubeThrough(rope->Positions(), rope->thickness * 0.5f, kRopeSides,
                                    kRopeSamplesPerSegment),
                        /*dynamic=*/true);
      const glm::vec4 color = look->material ? look->material->color : glm::vec4(1.0f);
      // The vertices are already in world space, so the model matrix is the identity.
      _items.push_back({&entry.mesh, glm::mat4(1.0f), color, _ropeShadows});
    }
  }
  Prune(_splines);
  Prune(_ropes);
}

void TubePass::DrawShadowCasters(int modelUniform) {
  for (const Item& item : _items) {
    if (!item.castsShadow) continue;
    // The uniform belongs to the depth program bound by the caller, so no other program may be
    // bound in this loop.
    glUniformMatrix4fv(modelUniform, 1, GL_FALSE, glm::value_ptr(item.model));
    item.mesh->Draw();
  }
}

void TubePass::DrawOpaque(const FrameView& frame) {
  // With nothing to draw, the lit shader's per-frame setup is skipped too.
  if (_items.empty()) return;
  _lit.BindFrame(frame);
  for (const Item& item : _items) {
    _lit.SetDraw(item.model, item.color, 0.0f, 0.0f, true);
    item.mesh->Draw();
  }
}

}  // namespace app
