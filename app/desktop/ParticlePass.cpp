/*
 * Draws live particles as lit cubes, one uniform upload and draw call per particle. Collect
 * rebuilds _items from the registry, working out the model matrix, linear colour and eye distance,
 * and sorts the list; DrawTransparent then replays it, so it has to run after the same frame's
 * Collect. Init comes before both, because it builds the program and fetches the two uniform
 * locations the draw loop uses.
 */
#include "app/desktop/ParticlePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/GpuMeshes.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"

namespace app {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
  vNormal = aNormal;  // a particle's cube is only scaled evenly and moved
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;  // linear colour, alpha
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uExposure;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 base = uColor.rgb;
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  // Sparks glow: a good part of their colour is their own.
  vec3 color = base * (ambient + uSunColor * max(dot(n, uSunDirection), 0.0)) + base * 0.6;
  fragColor = vec4(ToSrgb(ToneMap(color * uExposure)), uColor.a);
}
)";

}  // namespace

bool ParticlePass::Init(const engine::RenderQuality& quality, std::string& error) {
  // The fragment shader calls ToSrgb and ToneMap without defining them; kColorGlsl brings them in.
  if (!_program.Build(kVertex, kFragment, error, kColorGlsl)) return false;
  // These two are kept because they are set again for every particle; the rest are looked up once
  // per frame in DrawTransparent.
  _model = _program.Uniform("uModel");
  _color = _program.Uniform("uColor");
  return true;
}

void ParticlePass::Collect(engine::World& world, const FrameView& frame) {
  _items.clear();
  const auto* registry = world.FindSystem<engine::Registry<engine::ParticleSystem>>();
  if (!registry) return;
  const glm::vec3 eye = frame.pose.position;
  for (const engine::ParticleSystem* ps : registry->Items()) {
    for (const auto& p : ps->Particles()) {
      // A lifetime of zero counts as fully aged, which avoids dividing by zero.
      float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
      // Shrinks to half, not to nothing: with startSize 0.2, a particle at half its life is 0.15
      // wide and at its end 0.1.
      float size = ps->startSize * (1.0f - 0.5f * life);
      glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(size));
      const glm::vec4 color = ps->ColorOf(p);
      // The shader adds up light in linear space, so the colour is converted here, while alpha is
      // a blend weight and passes through unchanged.
      _items.push_back({model, glm::vec4(LinearColor(glm::vec3(color)), color.w),
                        glm::length(p.position - eye)});
    }
  }
  // Blending depends on order and this stage writes no depth, so nearer cubes have to be drawn
  // over farther ones.
  std::sort(_items.begin(), _items.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void ParticlePass::DrawTransparent(const FrameView& frame) {
  if (_items.empty()) return;
  _program.Use();
  glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(frame.viewProjection));
  glUniform3fv(_program.Uniform("uSunDirection"), 1, glm::value_ptr(frame.sunDirection));
  glUniform3fv(_program.Uniform("uSunColor"), 1, glm::value_ptr(frame.sunColor));
  glUniform3fv(_program.Uniform("uSkyColor"), 1, glm::value_ptr(frame.skyColor));
  glUniform3fv(_program.Uniform("uGroundColor"), 1, glm::value_ptr(frame.groundColor));
  glUniform1f(_program.Uniform("uExposure"), frame.exposure);
  // Face order is shared GL state that an earlier pass may have turned, and the Renderer culls
  // back faces in this stage. It sets the order back to GL_CCW once all passes are done.
  glFrontFace(GL_CW);
  const GpuMesh& cube = _meshes.Of(engine::PrimitiveShape::Box);
  for (const Item& item : _items) {
    glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform4fv(_color, 1, glm::value_ptr(item.color));
    cube.Draw();
  }
}

}  // namespace app
