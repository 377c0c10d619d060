// One kind of drawable (meshes, particles, world text; splines and ropes next) and how it
// is drawn. The Renderer calls every pass in order at each stage of the frame:
//
//   Collect .............. read this frame's components from the world's registries
//   DrawShadowCasters .... into the sun's depth map (depth program bound)
//   DrawOpaque ........... lit, depth-tested and written, no blending
//   DrawTransparent ...... blended, depth-tested, not written; later passes draw on top
//   DrawOverlay .......... into the window after the scene's anti-aliasing, blended
//
// A new kind of drawable is a new pass added to the Renderer's list.
#pragma once

#include <string>

#include "app/desktop/FrameView.h"

namespace engine {
class World;
}

namespace app {

class RenderPass {
 public:
  virtual ~RenderPass() = default;

  // Needs a current GL context; makes shaders and buffers. False with `error` set.
  virtual bool Init(const engine::RenderQuality& quality, std::string& error) = 0;
  virtual void Collect(engine::World& world, const FrameView& frame) = 0;
  // `modelUniform` is where the bound depth program takes each caster's model matrix.
  virtual void DrawShadowCasters(int modelUniform) {}
  virtual void DrawOpaque(const FrameView& frame) {}
  virtual void DrawTransparent(const FrameView& frame) {}
  virtual void DrawOverlay(const FrameView& frame) {}
};

}  // namespace app
