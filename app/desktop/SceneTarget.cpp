#include "app/desktop/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace app {

namespace {

using AntiAliasing = engine::RenderQuality::AntiAliasing;

// The window as two triangles of one rectangle (six vertices, made from the vertex number):
// a CPU rasteriser recognises the rectangle and fills it span by span when the shader only
// reads a texture at the interpolated place.
const char* kWindowRectVertex = R"(#version 330 core
out vec2 vUv;
const vec2 kCorner[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
  vUv = kCorner[gl_VertexID];
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The plain copy, filtered up when the scene is smaller. Exactly this shape (a texture read at
// an input, nothing else) is what llvmpipe's span path takes.
const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// FXAA after Timothy Lottes, at the scene's own resolution (its result is then filtered up
// by the plain copy, on the span path): find the local edge direction from the luma of the
// four diagonal neighbours (unfiltered reads: cheaper than filtered ones on a CPU rasteriser)
// and blend two filtered reads along it. A CPU rasteriser runs every line of a shader for
// every pixel, branches or not, so the shader is kept short; green stands in for luma (the
// eye's weights put most of it there), which saves a dot product per read.
const char* kFxaaFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 m = texelFetch(uScene, p, 0).rgb;
  float lumaNW = texelFetch(uScene, max(p + ivec2(-1, -1), ivec2(0)), 0).g;
  float lumaNE = texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), last), 0).g;
  float lumaSW = texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).g;
  float lumaSE = texelFetch(uScene, min(p + ivec2(1, 1), last), 0).g;
  float lumaM = m.g;
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  if (lumaMax - lumaMin < max(0.05, lumaMax * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  // Two filtered reads a third of the span out on either side: one blend that reaches far
  // enough along the edge to smooth its steps.
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 blend = 0.5 * (texture(uScene, uv - dir * 0.33).rgb + texture(uScene, uv + dir * 0.33).rgb);
  fragColor = vec4(blend, 1.0);
}
)";

}  // namespace

SceneTarget::~SceneTarget() {
  Destroy();
}

bool SceneTarget::Init(const engine::RenderQuality& quality, std::string& error) {
  Destroy();
  _mode = quality.antiAliasing;
  _wantedSamples = quality.msaaSamples;
  _scale = std::clamp(quality.renderScale, 0.5f, 1.0f);
  if (_mode == AntiAliasing::Msaa) {
    _scale = 1.0f;
    int maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _samples = std::min(_wantedSamples, maxSamples);
    if (_samples <= 1) _mode = AntiAliasing::None;
  }
  // The copy is also the way out when the multisampled target is refused.
  if (!_copy.Build(kWindowRectVertex, kCopyFragment, error)) return false;
  _copy.Use();
  glUniform1i(_copy.Uniform("uScene"), 0);
  if (_mode == AntiAliasing::Fxaa) {
    if (!_fxaa.Build(kWindowRectVertex, kFxaaFragment, error)) return false;
    _fxaaTexel = _fxaa.Uniform("uTexel");
    _fxaa.Use();
    glUniform1i(_fxaa.Uniform("uScene"), 0);
  }
  glGenVertexArrays(1, &_emptyVao);
  return true;
}

void SceneTarget::Destroy() {
  DestroyTargets();
  _fxaa.Destroy();
  _copy.Destroy();
  if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
  _emptyVao = 0;
}

void SceneTarget::DestroyTargets() {
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
  if (_filteredFbo) glDeleteFramebuffers(1, &_filteredFbo);
  if (_filtered) glDeleteTextures(1, &_filtered);
  _filteredFbo = _filtered = 0;
  if (Textured()) {
    if (_color) glDeleteTextures(1, &_color);
    if (_depth) glDeleteTextures(1, &_depth);
  } else {
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
  }
  _fbo = _color = _depth = 0;
  _size = _window = {0, 0};
}

bool SceneTarget::MakeTargets(glm::ivec2 size) {
  const glm::ivec2 window = _window;
  DestroyTargets();
  _size = size;
  _window = window;
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  if (_mode == AntiAliasing::Msaa) {
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  } else {
    // Depth as a texture: what is drawn over the finished picture tests against it.
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    _color = MakeColorTexture(size);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // At the window's own size the filter writes straight into the window: no texture of its
  // own and no copy after it.
  if (complete && _mode == AntiAliasing::Fxaa && size != window) {
    glGenFramebuffers(1, &_filteredFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _filteredFbo);
    _filtered = MakeColorTexture(size);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return true;
  if (_mode == AntiAliasing::Msaa) {
    // Better a picture with hard edges than none.
    engine::Log::Warn(
        "the scene's multisampled target is incomplete; drawing without "
        "anti-aliasing");
    DestroyTargets();
    _mode = AntiAliasing::None;
    _window = window;
    return MakeTargets(size);
  }
  engine::Log::Error(
      "the scene's target is incomplete; drawing straight into the window, "
      "which has no depth buffer");
  DestroyTargets();
  _size = _window = window;
  return false;
}

unsigned SceneTarget::MakeColorTexture(glm::ivec2 size) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Unsized RGBA given as BGRA bytes lets the driver store it in the window's own byte order,
  // the one llvmpipe's span copy reads.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return texture;
}

// Cheap to call each frame: GL objects are touched only when the window's size differs from the
// last one.
glm::ivec2 SceneTarget::Prepare(glm::ivec2 drawable) {
  if (drawable != _window) {
    _window = drawable;
    // At a scale of 0.75 a window of 1921 x 1080 gives a scene of 1441 x 810 (1440.75 is rounded).
    // The lower bound of 1 keeps a window side of 0 from asking for an empty texture.
    const glm::ivec2 scene =
        glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * _scale)), glm::ivec2(1));
    // The result needs no check: on failure _mode and _size already describe drawing straight into
    // the window, and Begin follows them.
    MakeTargets(scene);
  }
  return _size;
}

void SceneTarget::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _size.x, _size.y);
}

void SceneTarget::Resolve() {
  if (!_fbo) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_emptyVao);
  glActiveTexture(GL_TEXTURE0);
  switch (_mode) {
    case AntiAliasing::None:
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      DrawRect(_copy, _color, _window);
      break;
    case AntiAliasing::Msaa:
      glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
      break;
    case AntiAliasing::Fxaa:
      // Filtering the scene's own pixels, not the window's, costs a render scale's share of
      // them; the copy up to the window is the span path's cheap one.
      glBindFramebuffer(GL_FRAMEBUFFER, _filteredFbo);
      _fxaa.Use();
      glUniform2f(_fxaaTexel, 1.0f / static_cast<float>(_size.x),
                  1.0f / static_cast<float>(_size.y));
      DrawRect(_fxaa, _color, _size);
      if (_filteredFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawRect(_copy, _filtered, _window);
      }
      break;
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _window.x, _window.y);
}

void SceneTarget::DrawRect(const GlProgram& program, unsigned texture, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  program.Use();
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace app
