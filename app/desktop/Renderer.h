// Draws the world's render components with OpenGL 3.3 core, one pass per kind of drawable
// (meshes, particles, world text), in linear light with filmic tone mapping and sRGB
// output: the sun's shadow map first, then every pass's opaque draws, then every pass's
// blended ones, then the scene target's anti-aliasing into the window.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/FrameView.h"
#include "app/desktop/GpuMeshes.h"
#include "app/desktop/RenderPass.h"
#include "app/desktop/SceneTarget.h"
#include "app/desktop/ShadowMap.h"
#include "engine/render/RenderQuality.h"

struct ImFont;

namespace engine {
class World;
}

namespace app {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current GL 3.3 core context (and an ImGui context for the world texts' font,
  // `font`, or ImGui's own when null). False (with `error` set) when a shader or a
  // framebuffer cannot be made.
  bool Init(const engine::RenderQuality& quality, ImFont* font, std::string& error);
  void Shutdown();

  // Draws one frame of `world` into the window's back buffer, `drawable` pixels large.
  void Render(engine::World& world, glm::ivec2 drawable);
  // The interface's plates of the frame to come, in window pixels (see FrameView).
  void SetScreenPlates(std::vector<engine::Rect> plates) {
    _frame.screenPlates = std::move(plates);
  }

  // The last frame as drawn: its camera (fitted to the screen), for overlays.
  const FrameView& Frame() const { return _frame; }
  const engine::RenderQuality& Quality() const { return _quality; }

  // Where a directional sun comes from (unit vector toward the sun, world axes).
  glm::vec3 sunDirection{-0.45f, 0.80f, -0.40f};
  // Scales the light before tone mapping; lower is darker.
  float exposure = 0.78f;

 private:
  void SetUpFrame(glm::ivec2 drawable);

  engine::RenderQuality _quality;
  GpuMeshes _meshes;
  ShadowMap _shadows;
  SceneTarget _target;
  std::vector<std::unique_ptr<RenderPass>> _passes;
  FrameView _frame;
  bool _ready = false;
};

}  // namespace app
