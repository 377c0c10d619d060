// Tubes: the yarn wound on a roller (SplineRenderer, a tube through its control points, only
// the clip range drawn) and, with the ropes, the rope trailing behind the avatar. Lit like
// the meshes and casting shadows. A spline's tube is uploaded again only when it was rebuilt;
// a rope's moves every physics step, so it is rebuilt and uploaded every frame it is drawn.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/desktop/GpuMeshes.h"
#include "app/desktop/LitProgram.h"
#include "app/desktop/RenderPass.h"
#include "engine/render/PrimitiveMesh.h"

namespace app {

// A tube of `radius` through `points` (a smooth Catmull-Rom curve, `perSegment` samples per
// stretch), `sides` vertices around, open at both ends, triangles wound clockwise seen from
// outside. Frames are carried along the curve without twisting. Empty below two points.
engine::PrimitiveMesh TubeThrough(std::span<const glm::vec3> points, float radius, int sides,
                                  int perSegment);

class TubePass : public RenderPass {
 public:
  TubePass() = default;
  ~TubePass() override;
  TubePass(const TubePass&) = delete;
  TubePass& operator=(const TubePass&) = delete;

  bool Init(const engine::RenderQuality& quality, std::string& error) override;
  void Collect(engine::World& world, const FrameView& frame) override;
  void DrawShadowCasters(int modelUniform) override;
  void DrawOpaque(const FrameView& frame) override;

 private:
  struct Cached {
    GpuMesh mesh;
    std::uint64_t version = ~std::uint64_t{0};
    std::uint64_t seenFrame = 0;
  };
  struct Item {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    bool castsShadow;
  };

  // The cached tube of the drawable `id`, marked as seen this frame.
  Cached& Entry(std::unordered_map<int, Cached>& cache, int id);
  // Frees the tubes of drawables not seen this frame (switched off or gone).
  void Prune(std::unordered_map<int, Cached>& cache);

  LitProgram _lit;
  // A rope is thinner than a texel of a small shadow map: its shadow comes out as a dashed
  // line, so it casts none there.
  bool _ropeShadows = true;
  std::unordered_map<int, Cached> _splines;  // by the renderer's instance id
  std::unordered_map<int, Cached> _ropes;
  std::vector<Item> _items;
  std::uint64_t _frame = 0;
};

}  // namespace app
