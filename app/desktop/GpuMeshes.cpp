/*
 * Keeps triangle meshes in GL buffers, each under a vertex array that remembers its layout and
 * index buffer, so that drawing needs only the array and the index count. GpuMesh has no
 * destructor: whoever holds one calls Destroy while the context is current, as GpuMeshes does for
 * its own.
 */
#include "app/desktop/GpuMeshes.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace app {

void GpuMesh::Draw() const {
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

GpuMeshes::~GpuMeshes() {
  Destroy();
}

void GpuMesh::Upload(const engine::PrimitiveMesh& data, bool dynamic) {
  const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const bool fresh = vao == 0;
  if (fresh) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshVertex)),
               data.vertices.data(), usage);
  // The vertex array records this binding, so it must be bound by now; Draw binds no index buffer
  // of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), usage);
  // Attribute pointers refer to the buffer's name, not its storage, so a refill of another size
  // leaves them valid.
  if (fresh) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                          reinterpret_cast<void*>(offsetof(engine::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                          reinterpret_cast<void*>(offsetof(engine::MeshVertex, normal)));
  }
  glBindVertexArray(0);
  indexCount = static_cast<int>(data.indices.size());
}

void GpuMesh::Destroy() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ebo) glDeleteBuffers(1, &ebo);
  *this = GpuMesh{};
}

void GpuMeshes::Init() {
  Destroy();
  // The index is cast straight to a shape, so kShapes must cover the PrimitiveShape values that Of
  // is asked for.
  for (std::size_t s = 0; s < kShapes; ++s)
    _meshes[s].Upload(engine::PrimitiveMesh::Build(static_cast<engine::PrimitiveShape>(s), 32));
}

void GpuMeshes::Destroy() {
  for (GpuMesh& m : _meshes) m.Destroy();
}

}  // namespace app
