// Renderer: shaders, primitive meshes, the shadow pass and the lit pass.
//
//   Shaders ........ GLSL 330 sources for the depth-only and the lit pass
//   Setup .......... meshes, shadow map, multisampled target
//   Collect ........ render components of the world -> draw lists
//   Passes ......... shadow map from the sun, lit opaque, blended transparent, resolve
#include "app/desktop/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace app {

namespace {

// --- Shaders -----------------------------------------------------------------------------

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  // Sampling the shadow map a little off the surface keeps flat floors free of acne.
  vLight = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
uniform vec4 uColor;          // sRGB
uniform float uEmissive;
uniform float uGrid;          // floor grid cell size, 0 = none
uniform int uReceiveShadows;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunColor;       // linear
uniform vec3 uSkyColor;       // linear, ambient from above
uniform vec3 uGroundColor;    // linear, ambient from below
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;       // linear
uniform vec2 uFogRange;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uExposure;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }
// Filmic curve (Narkowicz's fit of ACES): keeps highlights from clipping to white.
vec3 ToneMap(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

float Shadow() {
  if (uReceiveShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  // 4 x 4 taps of hardware 2 x 2 comparisons: a soft edge about 6 texels wide.
  float lit = 0.0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 1.5) * uShadowTexel * 1.3, p.z - 0.0015));
  return lit / 16.0;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = ToLinear(uColor.rgb);
  if (uGrid > 0.0) {
    vec2 cell = vWorld.xz / uGrid;
    vec2 d = abs(fract(cell - 0.5) - 0.5) / max(fwidth(cell), vec2(1e-4));
    float line = 1.0 - clamp(min(d.x, d.y), 0.0, 1.0);
    base *= 1.0 - 0.18 * line;
  }
  float ndl = max(dot(n, uSunDirection), 0.0);
  float shadow = Shadow();
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vec3 view = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(view + uSunDirection);
  float specular = pow(max(dot(n, halfway), 0.0), 48.0) * 0.12 * ndl * shadow;
  vec3 color = base * (ambient + uSunColor * ndl * shadow) + uSunColor * specular + base * uEmissive;
  float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  fragColor = vec4(ToSrgb(ToneMap(color * uExposure)), uColor.a);
}
)";

unsigned Compile(GLenum type, const char* source, std::string& error) {
  unsigned shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

int Uniform(unsigned program, const char* name) {
  return glGetUniformLocation(program, name);
}

glm::vec3 Linear(glm::vec3 srgb) {
  return glm::pow(srgb, glm::vec3(2.2f));
}

// Seen from the camera, the point of the floor (y = 0) it looks at; the shadow map is
// centred there.
glm::vec3 FocusPoint(const engine::CameraPose& pose) {
  glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
  if (forward.y < -0.05f) {
    float t = -pose.position.y / forward.y;
    if (t > 0.0f && t < 200.0f) return pose.position + forward * t;
  }
  return pose.position + forward * 20.0f;
}

}  // namespace

// --- Setup -------------------------------------------------------------------------------

Renderer::~Renderer() {
  Shutdown();
}

bool Renderer::Init(int msaaSamples, std::string& error) {
  _requestedSamples = msaaSamples;
  _litProgram = Link(kLitVertex, kLitFragment, error);
  if (!_litProgram) return false;
  _depthProgram = Link(kDepthVertex, kDepthFragment, error);
  if (!_depthProgram) return false;
  _lit.model = Uniform(_litProgram, "uModel");
  _lit.normalMatrix = Uniform(_litProgram, "uNormalMatrix");
  _lit.color = Uniform(_litProgram, "uColor");
  _lit.emissive = Uniform(_litProgram, "uEmissive");
  _lit.grid = Uniform(_litProgram, "uGrid");
  _lit.receiveShadows = Uniform(_litProgram, "uReceiveShadows");
  _depthModel = Uniform(_depthProgram, "uModel");

  for (int s = 0; s < 6; ++s) {
    auto shape = static_cast<engine::PrimitiveShape>(s);
    engine::PrimitiveMesh data = engine::PrimitiveMesh::Build(shape, 32);
    Mesh& m = _meshes[static_cast<std::size_t>(s)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                          reinterpret_cast<void*>(offsetof(engine::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                          reinterpret_cast<void*>(offsetof(engine::MeshVertex, normal)));
    m.indexCount = static_cast<int>(data.indices.size());
  }
  glBindVertexArray(0);

  glGenTextures(1, &_shadowTexture);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error = "the shadow-map framebuffer is incomplete";
    return false;
  }
  _ready = true;
  return true;
}

void Renderer::Shutdown() {
  if (!_ready && !_litProgram) return;
  DestroyTargets();
  for (Mesh& m : _meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m = Mesh{};
  }
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  if (_litProgram) glDeleteProgram(_litProgram);
  if (_depthProgram) glDeleteProgram(_depthProgram);
  _shadowFbo = _shadowTexture = _litProgram = _depthProgram = 0;
  _ready = false;
}

void Renderer::DestroyTargets() {
  if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
  if (_msaaColor) glDeleteRenderbuffers(1, &_msaaColor);
  if (_msaaDepth) glDeleteRenderbuffers(1, &_msaaDepth);
  _msaaFbo = _msaaColor = _msaaDepth = 0;
  _targetSize = {0, 0};
}

bool Renderer::EnsureTargets(glm::ivec2 size, std::string& error) {
  if (size == _targetSize && (_msaaFbo || _samples <= 1)) return true;
  DestroyTargets();
  int maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  _samples = std::min(_requestedSamples, maxSamples);
  _targetSize = size;
  if (_samples <= 1) {
    _samples = 0;  // draw straight into the window
    return true;
  }
  if (!_loggedSamples) {
    engine::Log::Info("scene drawn with {}x multisampling", _samples);
    _loggedSamples = true;
  }
  glGenRenderbuffers(1, &_msaaColor);
  glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, size.x, size.y);
  glGenRenderbuffers(1, &_msaaDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &_msaaFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Drop to no multisampling rather than showing nothing.
    engine::Log::Warn("multisampled framebuffer ({} samples) is incomplete; drawing without MSAA",
                      _samples);
    DestroyTargets();
    _targetSize = size;
    _samples = 0;
    _requestedSamples = 0;
    error.clear();
  }
  return true;
}

// --- Collect -----------------------------------------------------------------------------

void Renderer::Collect(engine::World& world) {
  _opaque.clear();
  _transparent.clear();
  const glm::vec3 eye = _pose.position;

  for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    const engine::Material& m = r->DrawMaterial();
    glm::mat4 model = r->transform().LocalToWorldMatrix();
    // A walking character bobs a little: the animator's "MoveSpeed" drives it.
    if (auto* animator = r->gameObject().GetComponentInParent<engine::Animator>()) {
      float speed = std::clamp(animator->GetFloat("MoveSpeed"), 0.0f, 1.0f);
      if (speed > 0.01f) {
        float bob = std::abs(std::sin(_time * 11.0f * animator->speed)) * 0.07f * speed;
        model = glm::translate(glm::mat4(1.0f), glm::vec3(0, bob, 0)) * model;
      }
    }
    DrawItem item{&_meshes[static_cast<std::size_t>(r->shape)],
                  model,
                  m.color,
                  m.GetFloat("_Emission", 0.0f),
                  m.GetFloat("_GridSize", 0.0f),
                  r->castShadows,
                  r->receiveShadows,
                  0.0f};
    if (m.color.w < 0.999f) {
      item.sortKey = glm::length(glm::vec3(model[3]) - eye);
      _transparent.push_back(item);
    } else {
      _opaque.push_back(item);
    }
  }

  // Particles: small glowing cubes, fading out (drawn blended).
  const Mesh* cube = &_meshes[static_cast<std::size_t>(engine::PrimitiveShape::Box)];
  for (engine::ParticleSystem* ps : engine::FindObjectsOfType<engine::ParticleSystem>()) {
    if (!ps->IsActiveAndEnabled()) continue;
    for (const auto& p : ps->Particles()) {
      float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
      float size = ps->startSize * (1.0f - 0.5f * life);
      glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(size));
      _transparent.push_back(
          {cube, model, ps->ColorOf(p), 0.6f, 0.0f, false, false, glm::length(p.position - eye)});
    }
  }
  std::sort(_transparent.begin(), _transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.sortKey > b.sortKey; });
  (void)world;
}

// --- Passes ------------------------------------------------------------------------------

void Renderer::DrawShadows() {
  // An orthographic sun view around where the camera looks, snapped to whole shadow-map
  // texels so that shadows do not shimmer as the camera glides.
  const float radius = std::clamp(_pose.position.y * 2.2f, 18.0f, 60.0f);
  glm::vec3 focus = FocusPoint(_pose);
  glm::vec3 sun = glm::normalize(sunDirection);
  glm::quat lightRotation = engine::Camera::LookRotation(-sun);
  glm::mat4 lightView = engine::Camera::ViewMatrix(glm::vec3(0.0f), lightRotation);
  float texel = 2.0f * radius / static_cast<float>(_shadowSize);
  glm::vec3 focusLight = glm::vec3(lightView * glm::vec4(focus, 1.0f));
  focusLight.x = std::floor(focusLight.x / texel) * texel;
  focusLight.y = std::floor(focusLight.y / texel) * texel;
  glm::mat4 projection =
      glm::ortho(focusLight.x - radius, focusLight.x + radius, focusLight.y - radius,
                 focusLight.y + radius, -focusLight.z - 80.0f, -focusLight.z + 80.0f);
  _lightViewProjection = projection * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(_depthProgram);
  glUniformMatrix4fv(Uniform(_depthProgram, "uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(_lightViewProjection));
  const int modelLoc = _depthModel;
  for (const DrawItem& item : _opaque) {
    if (!item.castShadows) continue;
    glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(item.model));
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Draw(const DrawItem& item) {
  glUniformMatrix4fv(_lit.model, 1, GL_FALSE, glm::value_ptr(item.model));
  glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix3fv(_lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(_lit.color, 1, glm::value_ptr(item.color));
  glUniform1f(_lit.emissive, item.emissive);
  glUniform1f(_lit.grid, item.grid);
  glUniform1i(_lit.receiveShadows, item.receiveShadows ? 1 : 0);
  // A mirrored model (negative scale) turns its faces' order around.
  glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
  glBindVertexArray(item.mesh->vao);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

void Renderer::DrawItems(const std::vector<DrawItem>& items) {
  for (const DrawItem& item : items) Draw(item);
}

void Renderer::Render(engine::World& world, glm::ivec2 drawable) {
  if (!_ready || drawable.x <= 0 || drawable.y <= 0) return;
  std::string error;
  EnsureTargets(drawable, error);
  _time = static_cast<float>(engine::Time::UnscaledTimeAsDouble());

  engine::Camera* camera = engine::Camera::Main();
  float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
  if (camera) {
    _pose = camera->Pose();
    _projection = camera->ProjectionMatrix(aspect);
    _background = camera->backgroundColor;
  } else {
    _pose = {{0, 12, -12}, engine::Camera::LookRotation({0, -1, 1}), 60.0f};
    _projection = engine::Camera::Projection(60.0f, aspect, 0.3f, 500.0f);
  }
  _view = engine::Camera::ViewMatrix(_pose.position, _pose.rotation);

  Collect(world);
  DrawShadows();

  glBindFramebuffer(GL_FRAMEBUFFER, _samples > 1 ? _msaaFbo : 0);
  glViewport(0, 0, drawable.x, drawable.y);
  // The background is already the colour on screen (sRGB), like the shader's output.
  glClearColor(_background.x, _background.y, _background.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  glUseProgram(_litProgram);
  glm::mat4 viewProjection = _projection * _view;
  glUniformMatrix4fv(Uniform(_litProgram, "uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniformMatrix4fv(Uniform(_litProgram, "uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(_lightViewProjection));
  glUniform1f(Uniform(_litProgram, "uNormalOffset"), 0.04f);
  glUniform3fv(Uniform(_litProgram, "uSunDirection"), 1,
               glm::value_ptr(glm::normalize(sunDirection)));
  glUniform3fv(Uniform(_litProgram, "uSunColor"), 1,
               glm::value_ptr(Linear({1.0f, 0.95f, 0.86f}) * 1.9f));
  glUniform3fv(Uniform(_litProgram, "uSkyColor"), 1,
               glm::value_ptr(Linear({0.70f, 0.80f, 0.98f}) * 0.55f));
  glUniform3fv(Uniform(_litProgram, "uGroundColor"), 1,
               glm::value_ptr(Linear({0.62f, 0.52f, 0.42f}) * 0.28f));
  glUniform1f(Uniform(_litProgram, "uExposure"), exposure);
  glUniform3fv(Uniform(_litProgram, "uCameraPosition"), 1, glm::value_ptr(_pose.position));
  glUniform3fv(Uniform(_litProgram, "uFogColor"), 1,
               glm::value_ptr(Linear(glm::vec3(_background))));
  float far = camera ? camera->farClipPlane : 500.0f;
  glUniform2f(Uniform(_litProgram, "uFogRange"), far * 0.15f, far * 0.6f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glUniform1i(Uniform(_litProgram, "uShadowMap"), 0);
  glUniform2f(Uniform(_litProgram, "uShadowTexel"), 1.0f / static_cast<float>(_shadowSize),
              1.0f / static_cast<float>(_shadowSize));

  glDisable(GL_BLEND);
  DrawItems(_opaque);
  if (!_transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(_transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);

  if (_samples > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawable.x, drawable.y, 0, 0, drawable.x, drawable.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
