// Particles: every live particle of the switched-on ParticleSystems as a small glowing
// cube, shrinking and fading over its life, blended farthest first. No shadows either way:
// sparks are too small and short-lived for them to show.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/RenderPass.h"

namespace app {

class GpuMeshes;

class ParticlePass : public RenderPass {
 public:
  explicit ParticlePass(const GpuMeshes& meshes) : _meshes(meshes) {}

  bool Init(const engine::RenderQuality& quality, std::string& error) override;
  void Collect(engine::World& world, const FrameView& frame) override;
  void DrawTransparent(const FrameView& frame) override;

 private:
  struct Item {
    glm::mat4 model;
    glm::vec4 color;
    float distance;
  };

  const GpuMeshes& _meshes;
  GlProgram _program;
  int _model = -1, _color = -1;
  std::vector<Item> _items;
};

}  // namespace app
