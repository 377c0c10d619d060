// The sun's depth map: an orthographic view along the sunlight around where the camera
// looks, re-fitted every frame and snapped to whole texels so shadows do not shimmer as the
// camera glides. Passes draw their casters into it; the lit passes sample it.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "app/desktop/GlProgram.h"
#include "engine/render/Camera.h"

namespace app {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Init(int size, std::string& error);
  void Destroy();

  // The light's view-projection for a camera at `pose` and a sun toward `sunDirection`.
  glm::mat4 Fit(const engine::CameraPose& pose, glm::vec3 sunDirection) const;

  // Binds the depth map as the target, clears it and binds the depth program with
  // `lightViewProjection`. Returns the program's model-matrix uniform.
  int Begin(const glm::mat4& lightViewProjection);
  void End();

  unsigned Texture() const { return _texture; }
  int Size() const { return _size; }

 private:
  GlProgram _program;
  int _model = -1, _lightViewProjection = -1;
  unsigned _fbo = 0, _texture = 0;
  int _size = 2048;
};

}  // namespace app
