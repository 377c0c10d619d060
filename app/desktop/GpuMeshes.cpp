/*
 * Uploads indexed triangle meshes into OpenGL buffers and draws them. Init builds each shape on
 * the CPU and hands it to Upload, which fills one vertex array and its two buffers; Draw then
 * needs nothing but that array and the index count. The GL context must still be current when the
 * destructor runs, since it deletes whatever was uploaded.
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

namespace {

// Fills the bound buffer `target` with `bytes` of `data`: in place when its storage of
// `capacity` bytes holds them, else in new storage (half as large again when dynamic).
void Fill(GLenum target, const void* data, std::size_t bytes, bool dynamic, std::size_t& capacity) {
  if (dynamic && bytes <= capacity && capacity > 0) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    return;
  }
  // A dynamic upload of 1000 bytes reserves 1500, so a later one of 1400 is written in place,
  // while 1600 makes new storage of 2400.
  capacity = dynamic ? bytes + bytes / 2 : bytes;
  glBufferData(target, static_cast<GLsizeiptr>(capacity), dynamic ? nullptr : data,
               dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  if (dynamic) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void GpuMesh::Upload(const engine::PrimitiveMesh& data, bool dynamic) {
  const bool fresh = vao == 0;
  if (fresh) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  Fill(GL_ARRAY_BUFFER, data.vertices.data(), data.vertices.size() * sizeof(engine::MeshVertex),
       dynamic, vertexBytes);
  // The vertex array records this binding, so it must be made while the array is bound; Draw
  // relies on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  Fill(GL_ELEMENT_ARRAY_BUFFER, data.indices.data(), data.indices.size() * sizeof(std::uint32_t),
       dynamic, indexBytes);
  // Once is enough: the attributes refer to the buffer's name, which stays the same when Fill
  // gives it new storage.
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

// Resetting the fields makes a second call harmless and lets Upload start afresh.
void GpuMesh::Destroy() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ebo) glDeleteBuffers(1, &ebo);
  *this = GpuMesh{};
}

void GpuMeshes::Init(int segments) {
  Destroy();
  for (std::size_t s = 0; s < kShapes; ++s)
    _meshes[s].Upload(
        engine::PrimitiveMesh::Build(static_cast<engine::PrimitiveShape>(s), segments));
}

void GpuMeshes::Destroy() {
  for (GpuMesh& m : _meshes) m.Destroy();
}

}  // namespace app
