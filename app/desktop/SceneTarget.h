// Where the 3D scene is drawn and how it gets its smooth edges on the way to the window.
// The scene always has a target of its own, so the window needs no depth buffer: a software
// rasteriser then copies a plain picture into it on its fast span path, several times cheaper
// than running a shader over every window pixel.
//
//   MSAA ...... a multisampled colour + depth target, resolved by a blit
//   FXAA ...... a colour texture + depth, filtered by one pass at the scene's size into a
//               second colour texture, which is copied (filtered up) into the window: a
//               fraction of multisampling's cost on a CPU rasteriser
//   none ...... a colour texture + depth, copied (filtered up) into the window
//
// FXAA and none may draw the scene smaller than the window (the quality's render scale).
// Targets follow the drawable size: a resize or a fullscreen switch re-makes them.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "app/desktop/GlProgram.h"
#include "engine/render/RenderQuality.h"

namespace app {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  bool Init(const engine::RenderQuality& quality, std::string& error);
  void Destroy();

  // Fits the target to a window of `drawable` pixels (re-made when that changes); returns
  // the size the scene is drawn at (smaller than the window under a render scale below 1).
  glm::ivec2 Prepare(glm::ivec2 drawable);
  // Binds the target, with the viewport set.
  void Begin();
  // Puts the scene into the window's back buffer (bound afterwards).
  void Resolve();

  // What is in use (after falling back when the driver refused the wished one).
  engine::RenderQuality::AntiAliasing Mode() const { return _mode; }
  // The scene's depth as a texture (FXAA and none; 0 under MSAA), for what is drawn over the
  // finished picture at the window's full size.
  unsigned DepthTexture() const { return Textured() ? _depth : 0; }
  int Samples() const { return _samples; }

 private:
  bool Textured() const { return _mode != engine::RenderQuality::AntiAliasing::Msaa; }
  void DestroyTargets();
  bool MakeTargets(glm::ivec2 size);
  // Makes a colour texture of `size` for a framebuffer's first attachment (bound).
  static unsigned MakeColorTexture(glm::ivec2 size);
  // Draws the rectangle that `program` fills from `texture` into the bound framebuffer's
  // `size` pixels.
  void DrawRect(const GlProgram& program, unsigned texture, glm::ivec2 size);

  engine::RenderQuality::AntiAliasing _mode = engine::RenderQuality::AntiAliasing::None;
  int _wantedSamples = 0;
  int _samples = 0;
  float _scale = 1.0f;
  glm::ivec2 _size{0, 0};    // the scene's pixels
  glm::ivec2 _window{0, 0};  // the window's
  // Renderbuffers (MSAA) or textures (FXAA, none).
  unsigned _fbo = 0, _color = 0, _depth = 0;
  // FXAA's result, at the scene's size.
  unsigned _filteredFbo = 0, _filtered = 0;
  GlProgram _fxaa, _copy;
  int _fxaaTexel = -1;
  unsigned _emptyVao = 0;
};

}  // namespace app
