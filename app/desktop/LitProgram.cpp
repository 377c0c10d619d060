#include "app/desktop/LitProgram.h"

#include <epoxy/gl.h>

#include <array>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {

// What varies slowly over a surface is worked out per vertex: the light's angle, the
// ambient and the highlight. The primitives are flat-faced or finely divided, so this
// matches per-pixel lighting closely, and a CPU rasteriser shades ~900 000 pixels a frame
// but only a few thousand vertices. Per pixel stay the shadow, the floor grid, the fog (a
// large ground's corners lie deep in it while its middle does not) and the tone curve.
//
// VERTEX_LIGHT (the low profile) goes further: each vertex carries its finished colour twice,
// in the sun and in shadow (tone-mapped, in sRGB), and a pixel only blends the two by its
// shadow lookup and fades to the fog by its depth along the view, which interpolates exactly
// over a large ground. The blend of two tone-mapped colours differs from tone-mapping the
// blend only inside a shadow's soft edge, by less than the eye notices.
//
// GRID and ARC are compiled in only for the draws that use them: a CPU rasteriser runs every
// line of a shader for every pixel, branches or not.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSkyColor;       // linear, ambient from above
uniform vec3 uGroundColor;    // linear, ambient from below
uniform vec3 uCameraPosition;
out vec3 vWorld;
out vec4 vLight;
out vec2 vLocal;  // object-space floor position, for an arc cut
#ifdef VERTEX_LIGHT
uniform vec4 uColor;          // linear colour, alpha
uniform float uEmissive;
uniform vec3 uSunColor;
uniform float uExposure;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraForward;
out vec3 vLit;                // sRGB, in the sun
out vec3 vDark;               // sRGB, in shadow
out float vFog;               // 0 at the fog's start, 1 at its end (not yet clamped)
flat out vec3 vFogColor;      // sRGB
#else
out vec3 vAmbient;
// x: sun angle (n.l), y: highlight
out vec2 vShade;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vLocal = aPosition.xz;
  vWorld = world.xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  // Sampling the shadow map a little off the surface keeps flat floors free of acne.
  vLight = uLightViewProjection * vec4(world.xyz + n * uNormalOffset, 1.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float ndl = max(dot(n, uSunDirection), 0.0);
  vec3 view = normalize(uCameraPosition - world.xyz);
  float h = max(dot(n, normalize(view + uSunDirection)), 0.0);
  float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;  // h^48 by squaring
  vec2 shade = vec2(ndl, h16 * h16 * h16 * 0.12 * ndl);
#ifdef VERTEX_LIGHT
  vec3 base = uColor.rgb;
  vec3 dark = base * (ambient + uEmissive);
  vec3 lit = dark + base * uSunColor * shade.x + uSunColor * shade.y;
  vLit = ToSrgb(ToneMap(lit * uExposure));
  vDark = ToSrgb(ToneMap(dark * uExposure));
  vFog = (dot(world.xyz - uCameraPosition, uCameraForward) - uFogRange.x) /
         (uFogRange.y - uFogRange.x);
  vFogColor = ToSrgb(ToneMap(uFogColor * uExposure));
#else
  vAmbient = ambient;
  vShade = shade;
#endif
  gl_Position = uViewProjection * world;
}
)";

// SHADOW_TAPS (1, 2, 4 or 16) comes in as a define: the soft edge's cost per pixel.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vLight;
in vec2 vLocal;
#ifdef VERTEX_LIGHT
in vec3 vLit;
in vec3 vDark;
in float vFog;
flat in vec3 vFogColor;
#else
in vec3 vAmbient;
in vec2 vShade;
uniform float uEmissive;
uniform vec3 uSunColor;       // linear
uniform vec3 uFogColor;       // linear
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform float uExposure;
#endif
uniform float uArc;           // degrees of the shape kept about its up axis (360 = all)
uniform vec4 uColor;          // linear colour, alpha
uniform float uGrid;          // floor grid cell size
uniform int uReceiveShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

float Shadow() {
  if (uReceiveShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  float z = p.z - 0.0015;
  // Every lookup is a hardware 2 x 2 comparison; a grid of them widens the soft edge.
#if SHADOW_TAPS >= 16
  float lit = 0.0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 1.5) * uShadowTexel * 1.3, z));
  return lit / 16.0;
#elif SHADOW_TAPS >= 4
  float d = uShadowTexel * 0.9;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d, -d), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(d, d), z)));
#elif SHADOW_TAPS >= 2
  float d = uShadowTexel * 0.7;
  return 0.5 * (texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)));
#else
  return texture(uShadowMap, vec3(p.xy, z));
#endif
}

void main() {
#ifdef ARC
  // A pad's ring: only the part from twelve o'clock round to uArc, clockwise from above.
  float a = degrees(atan(vLocal.x, vLocal.y));
  if ((a < 0.0 ? a + 360.0 : a) > uArc) discard;
#endif
  float line = 0.0;
#ifdef GRID
  vec2 cell = vWorld.xz / uGrid;
  vec2 d = abs(fract(cell - 0.5) - 0.5) / max(fwidth(cell), vec2(1e-4));
  line = 1.0 - clamp(min(d.x, d.y), 0.0, 1.0);
#endif
  float shadow = Shadow();
#ifdef VERTEX_LIGHT
  // The grid's 18 % less light, as it reads after the tone curve and sRGB.
  vec3 color = mix(vDark, vLit, shadow) * (1.0 - 0.09 * line);
  fragColor = vec4(mix(color, vFogColor, clamp(vFog, 0.0, 1.0)), uColor.a);
#else
  vec3 base = uColor.rgb * (1.0 - 0.18 * line);
  vec3 color = base * (vAmbient + uSunColor * (vShade.x * shadow) + uEmissive) +
               uSunColor * (vShade.y * shadow);
  float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  fragColor = vec4(ToSrgb(ToneMap(color * uExposure)), uColor.a);
#endif
}
)";

}  // namespace

bool LitProgram::Init(const engine::RenderQuality& quality, std::string& error) {
  const int taps = quality.shadowTaps >= 16  ? 16
                   : quality.shadowTaps >= 4 ? 4
                   : quality.shadowTaps >= 2 ? 2
                                             : 1;
  std::string shared = "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
  if (quality.vertexLighting) shared += "#define VERTEX_LIGHT 1\n";
  shared += kColorGlsl;
  static constexpr std::array<const char*, kSurfaces> kSurfaceDefines{"", "#define GRID 1\n",
                                                                      "#define ARC 1\n"};
  for (std::size_t i = 0; i < kSurfaces; ++i) {
    Variant& v = _variants[i];
    if (!v.program.Build(kLitVertex, kLitFragment, error, kSurfaceDefines[i] + shared))
      return false;
    v.model = v.program.Uniform("uModel");
    v.normalMatrix = v.program.Uniform("uNormalMatrix");
    v.color = v.program.Uniform("uColor");
    v.emissive = v.program.Uniform("uEmissive");
    v.grid = v.program.Uniform("uGrid");
    v.receiveShadows = v.program.Uniform("uReceiveShadows");
    v.arc = v.program.Uniform("uArc");
  }
  return true;
}

void LitProgram::BindFrame(const FrameView& frame) const {
  const glm::vec3 forward = frame.pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  for (const Variant& v : _variants) {
    const GlProgram& p = v.program;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    glUniformMatrix4fv(p.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.lightViewProjection));
    glUniform1f(p.Uniform("uNormalOffset"), 0.04f);
    glUniform3fv(p.Uniform("uSunDirection"), 1, glm::value_ptr(frame.sunDirection));
    glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(frame.sunColor));
    glUniform3fv(p.Uniform("uSkyColor"), 1, glm::value_ptr(frame.skyColor));
    glUniform3fv(p.Uniform("uGroundColor"), 1, glm::value_ptr(frame.groundColor));
    glUniform1f(p.Uniform("uExposure"), frame.exposure);
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.pose.position));
    glUniform3fv(p.Uniform("uCameraForward"), 1, glm::value_ptr(forward));
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
    glUniform2fv(p.Uniform("uFogRange"), 1, glm::value_ptr(frame.fogRange));
    glUniform1i(p.Uniform("uShadowMap"), 0);
    glUniform1f(p.Uniform("uShadowTexel"), frame.shadowTexel);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame.shadowTexture);
  _current = 0;
  _variants[0].program.Use();
}

void LitProgram::SetDraw(const glm::mat4& model, const glm::vec4& color, float emissive, float grid,
                         bool receiveShadows, float arc) const {
  const std::size_t surface = arc < 360.0f ? 2 : grid > 0.0f ? 1 : 0;
  const Variant& v = _variants[surface];
  if (_current != static_cast<int>(surface)) {
    v.program.Use();
    _current = static_cast<int>(surface);
  }
  glUniformMatrix4fv(v.model, 1, GL_FALSE, glm::value_ptr(model));
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(v.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // The colour's sRGB-to-linear step once per draw, not once per pixel.
  const glm::vec4 linear(LinearColor(glm::vec3(color)), color.w);
  glUniform4fv(v.color, 1, glm::value_ptr(linear));
  glUniform1f(v.emissive, emissive);
  glUniform1f(v.grid, grid);
  glUniform1i(v.receiveShadows, receiveShadows ? 1 : 0);
  glUniform1f(v.arc, arc);
  // A mirrored model (negative scale) turns its faces' order around.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
}

}  // namespace app
