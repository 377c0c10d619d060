// Draws the world's render components with OpenGL 3.3 core: lit primitives (one sun with
// soft shadows from a shadow map sampled with percentage-closer filtering, plus
// hemispheric ambient), particles, in linear light with filmic tone mapping and sRGB
// output, into a multisampled target resolved to the window.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
class World;
class Material;
}  // namespace engine

namespace app {

class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current GL 3.3 core context. False (with `error` set) when a shader or a
  // framebuffer cannot be made.
  bool Init(int msaaSamples, std::string& error);
  void Shutdown();

  // Draws one frame of `world` into the window's back buffer, `drawable` pixels large.
  void Render(engine::World& world, glm::ivec2 drawable);

  // The camera of the last frame, for placing world text and other overlays.
  const glm::mat4& View() const { return _view; }
  const glm::mat4& Projection() const { return _projection; }
  const engine::CameraPose& CameraPose() const { return _pose; }
  int MsaaSamples() const { return _samples; }

  // Where a directional sun comes from (unit vector toward the sun, world axes).
  glm::vec3 sunDirection{-0.45f, 0.80f, -0.40f};
  // Scales the light before tone mapping; lower is darker.
  float exposure = 0.78f;

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  struct DrawItem {
    const Mesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    float emissive;
    float grid;
    bool castShadows;
    bool receiveShadows;
    float sortKey;
  };

  bool EnsureTargets(glm::ivec2 size, std::string& error);
  void DestroyTargets();
  void Collect(engine::World& world);
  void DrawShadows();
  void DrawItems(const std::vector<DrawItem>& items);
  void Draw(const DrawItem& item);

  unsigned _litProgram = 0, _depthProgram = 0;
  // Locations of the uniforms set for every draw.
  struct DrawUniforms {
    int model = -1, normalMatrix = -1, color = -1, emissive = -1, grid = -1, receiveShadows = -1;
  } _lit;
  int _depthModel = -1;
  std::array<Mesh, 6> _meshes{};
  unsigned _shadowFbo = 0, _shadowTexture = 0;
  int _shadowSize = 2048;
  unsigned _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
  glm::ivec2 _targetSize{0, 0};
  int _samples = 0;
  int _requestedSamples = 4;
  bool _ready = false;
  bool _loggedSamples = false;

  std::vector<DrawItem> _opaque, _transparent;
  glm::mat4 _view{1.0f}, _projection{1.0f}, _lightViewProjection{1.0f};
  engine::CameraPose _pose;
  glm::vec4 _background{0.5f, 0.6f, 0.7f, 1.0f};
  float _time = 0.0f;
};

}  // namespace app
