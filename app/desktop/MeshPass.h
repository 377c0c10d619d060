// Meshes: every switched-on MeshRenderer, lit by the sun (soft shadows from the shadow map)
// and a sky/ground ambient, with distance fog. Opaque ones are drawn nearest first so the
// depth test rejects hidden pixels before they are shaded; translucent ones farthest first.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "app/desktop/LitProgram.h"
#include "app/desktop/RenderPass.h"

namespace app {

struct GpuMesh;
class GpuMeshes;

class MeshPass : public RenderPass {
 public:
  explicit MeshPass(const GpuMeshes& meshes) : _meshes(meshes) {}

  bool Init(const engine::RenderQuality& quality, std::string& error) override;
  void Collect(engine::World& world, const FrameView& frame) override;
  void DrawShadowCasters(int modelUniform) override;
  void DrawOpaque(const FrameView& frame) override;
  void DrawTransparent(const FrameView& frame) override;

 private:
  struct Item {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    float emissive;
    float grid;
    bool castShadows;
    bool receiveShadows;
    float distance;  // of its origin from the eye
    float farthest;  // of its far side, roughly
    float arc;       // "_Arc1": the part of a ring drawn, degrees
  };

  void Draw(const Item& item);

  const GpuMeshes& _meshes;
  LitProgram _lit;
  std::vector<Item> _opaque, _transparent;
};

}  // namespace app
