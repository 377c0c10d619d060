// The lit shader every solid drawable shares (meshes, tubes): the sun with soft shadows from
// the shadow map, a sky/ground ambient, an optional floor grid, distance fog and the filmic
// tone curve. A pass binds the frame once, then sets each draw's model and surface.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "app/desktop/FrameView.h"
#include "app/desktop/GlProgram.h"

namespace app {

class LitProgram {
 public:
  // Needs a current GL context; the quality's shadow taps are compiled in.
  bool Init(const engine::RenderQuality& quality, std::string& error);
  // Uses the program and sets what every draw of the frame shares.
  void BindFrame(const FrameView& frame) const;
  // One draw's model matrix and surface; `color` is sRGB with alpha. Also turns the face
  // order for mirrored models. `arc` (degrees, material float "_Arc1") keeps only that much
  // of the shape around its up axis, for a pad's emptying ring; 360 keeps all.
  void SetDraw(const glm::mat4& model, const glm::vec4& color, float emissive, float grid,
               bool receiveShadows, float arc = 360.0f) const;

 private:
  GlProgram _program;
  struct {
    int model = -1, normalMatrix = -1, color = -1, emissive = -1, grid = -1, receiveShadows = -1,
        arc = -1;
  } _uniform;
};

}  // namespace app
