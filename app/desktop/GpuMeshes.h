// The engine's built-in shapes uploaded once as vertex arrays (position, normal), for every
// pass that draws them.
#pragma once

#include <array>
#include <cstddef>

#include "engine/render/PrimitiveMesh.h"

namespace app {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int indexCount = 0;
  std::size_t vertexBytes = 0, indexBytes = 0;  // the buffers' storage

  // (Re)fills the buffers with `data`, making them on first use. `dynamic` for geometry
  // that changes from frame to frame (a rope): it is written into the storage it already
  // has, made with room to grow, since new storage every frame is an allocation every frame
  // in a software driver.
  void Upload(const engine::PrimitiveMesh& data, bool dynamic = false);
  void Destroy();
  // Binds the vertex array and draws the triangles.
  void Draw() const;
};

class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  // Needs a current GL context; round shapes get `segments` sides.
  void Init(int segments);
  void Destroy();
  const GpuMesh& Of(engine::PrimitiveShape shape) const {
    return _meshes[static_cast<std::size_t>(shape)];
  }

 private:
  static constexpr std::size_t kShapes = 6;
  std::array<GpuMesh, kShapes> _meshes{};
};

}  // namespace app
