/*
 * Renders scene depth from the sun's side into a square texture that lit shaders can compare
 * against. Each frame Fit works out the light's matrix without touching GL, then Begin binds the
 * target and depth program, the caller draws its casters through the returned uniform, and End
 * undoes the depth bias. The same matrix must go to Begin and to the shaders that sample the map,
 * or shadows land in the wrong place. Init has to succeed before Begin is used.
 */
#include "app/desktop/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {

// Only the position at location 0 is read, so a mesh with that layout can cast whatever its other
// attributes are.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Nothing is output: the rasteriser writes the depth by itself.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowMap::~ShadowMap() {
  Destroy();
}

bool ShadowMap::Init(int size, std::string& error) {
  Destroy();
  _size = std::max(256, size);
  if (!_program.Build(kDepthVertex, kDepthFragment, error)) return false;
  _model = _program.Uniform("uModel");
  _lightViewProjection = _program.Uniform("uLightViewProjection");

  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, _size, _size, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  // Linear filtering with comparison: each lookup is a 2 x 2 percentage-closer filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Lookups return a comparison result instead of a depth, so shaders need a sampler2DShadow. A
  // point no farther from the sun than the stored depth passes as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
  // There is no colour attachment, and GL 3.3 may call the framebuffer incomplete if a colour
  // buffer is still selected.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error = "the shadow-map framebuffer is incomplete";
    return false;
  }
  return true;
}

void ShadowMap::Destroy() {
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
  if (_texture) glDeleteTextures(1, &_texture);
  // Zeroed names make a second Destroy harmless, which Init and the destructor rely on.
  _fbo = _texture = 0;
  _program.Destroy();
}

glm::mat4 ShadowMap::Fit(const engine::CameraPose& pose, glm::vec3 sunDirection) const {
  // The covered half-width grows with camera height: 12 up gives 26.4, below about 8.2 it stays at
  // 18, and above about 27.3 it stays at 60.
  const float radius = std::clamp(pose.position.y * 2.2f, 18.0f, 60.0f);
  const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
  const glm::vec3 focus = pose.position + forward * engine::Camera::FloorDistance(pose);
  const glm::vec3 sun = glm::normalize(sunDirection);
  // The light's view is only a rotation about the world origin. Its texel grid therefore stays put
  // in the world as the camera moves, which the snapping below depends on.
  const glm::mat4 lightView =
      engine::Camera::ViewMatrix(glm::vec3(0.0f), engine::Camera::LookRotation(-sun));
  // A radius of 26.4 on a 2048 map gives texels of about 0.0258 units. A focus at x = 1.0 is then
  // floored to texel 38, about 0.980.
  const float texel = 2.0f * radius / static_cast<float>(_size);
  glm::vec3 focusLight = glm::vec3(lightView * glm::vec4(focus, 1.0f));
  focusLight.x = std::floor(focusLight.x / texel) * texel;
  focusLight.y = std::floor(focusLight.y / texel) * texel;
  // The view looks down negative z, hence the negated depth. Casters up to 80 units before or
  // behind the focus are kept.
  const glm::mat4 projection =
      glm::ortho(focusLight.x - radius, focusLight.x + radius, focusLight.y - radius,
                 focusLight.y + radius, -focusLight.z - 80.0f, -focusLight.z + 80.0f);
  return projection * lightView;
}

int ShadowMap::Begin(const glm::mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _size, _size);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces are drawn, so open or single-sided meshes cast a shadow too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Stored depths are pushed away from the sun, more on steep slopes, so that a lit surface does
  // not shadow itself.
  glPolygonOffset(1.5f, 3.0f);
  _program.Use();
  glUniformMatrix4fv(_lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  return _model;
}

// The depth framebuffer, its viewport and disabled culling remain in force, so the caller must set
// its own before drawing anything else.
void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

}  // namespace app
