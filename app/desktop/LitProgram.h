// The lit shader every solid drawable shares (meshes, tubes): the sun with soft shadows from
// the shadow map, a sky/ground ambient, an optional floor grid, distance fog and the filmic
// tone curve. A pass binds the frame once, then sets each draw's model and surface; a floor
// grid and a pad's arc are variants of their own, so plain surfaces do not pay for them.
#pragma once

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "app/desktop/FrameView.h"
#include "app/desktop/GlProgram.h"

namespace app {

class LitProgram {
 public:
  // Needs a current GL context; the quality's shadow taps and lighting are compiled in.
  bool Init(const engine::RenderQuality& quality, std::string& error);
  // Sets what every draw of the frame shares, in every variant, and uses the plain one.
  void BindFrame(const FrameView& frame) const;
  // One draw's model matrix and surface; `color` is sRGB with alpha. Also turns the face
  // order for mirrored models. `arc` (degrees, material float "_Arc1") keeps only that much
  // of the shape around its up axis, for a pad's emptying ring; 360 keeps all.
  void SetDraw(const glm::mat4& model, const glm::vec4& color, float emissive, float grid,
               bool receiveShadows, float arc = 360.0f) const;

 private:
  // Plain, with a floor grid, with an arc cut.
  static constexpr std::size_t kSurfaces = 3;
  struct Variant {
    GlProgram program;
    int model = -1, normalMatrix = -1, color = -1, emissive = -1, grid = -1, receiveShadows = -1,
        arc = -1;
  };
  std::array<Variant, kSurfaces> _variants;
  mutable int _current = -1;  // the variant in use
};

}  // namespace app
