// Where the 3D scene is drawn and how it gets its smooth edges on the way to the window:
//
//   MSAA ...... a multisampled colour + depth target, resolved by a blit
//   FXAA ...... a single-sampled colour texture + depth, filtered into the window by one
//               full-screen pass (a fraction of multisampling's cost on a CPU rasteriser);
//               the texture may be smaller than the window (the quality's render scale)
//   none ...... straight into the window
//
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
  // The scene's depth as a texture (FXAA mode; 0 otherwise), for what is drawn over the
  // finished picture at the window's full size.
  unsigned DepthTexture() const {
    return _mode == engine::RenderQuality::AntiAliasing::Fxaa ? _depth : 0;
  }
  int Samples() const { return _samples; }

 private:
  void DestroyTargets();
  bool MakeTargets(glm::ivec2 size);

  engine::RenderQuality::AntiAliasing _mode = engine::RenderQuality::AntiAliasing::None;
  int _wantedSamples = 0;
  int _samples = 0;
  float _scale = 1.0f;
  glm::ivec2 _size{0, 0};    // the scene's pixels
  glm::ivec2 _window{0, 0};  // the window's
  // Renderbuffers (MSAA) or textures (FXAA).
  unsigned _fbo = 0, _color = 0, _depth = 0;
  GlProgram _fxaa;
  int _fxaaTexel = -1;
  unsigned _emptyVao = 0;
};

}  // namespace app
