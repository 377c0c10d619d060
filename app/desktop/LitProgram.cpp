/*
 * Lights solid shapes with one sun, a sky-to-ground ambient, shadows and fog. Init must succeed
 * first; BindFrame then makes the program current and sets what the whole frame shares, and
 * SetDraw sets what differs per shape before its draw call. SetDraw doesn't make the program
 * current itself, so once another program has been used, BindFrame has to run again. Meshes supply
 * the position at attribute 0 and the normal at 1.
 */
#include "app/desktop/LitProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {

// What varies slowly over a surface is worked out per vertex: the light's angle, the
// ambient and the highlight. The primitives are flat-faced or finely divided, so this
// matches per-pixel lighting closely, and a CPU rasteriser shades ~900 000 pixels a frame
// but only a few thousand vertices. Per pixel stay the shadow, the floor grid, the fog (a
// large ground's corners lie deep in it while its middle does not) and the tone curve.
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
out vec3 vAmbient;
// x: sun angle (n.l), y: highlight
out vec2 vShade;
out vec2 vLocal;  // object-space floor position, for an arc cut
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vLocal = aPosition.xz;
  vWorld = world.xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  // Sampling the shadow map a little off the surface keeps flat floors free of acne.
  vLight = uLightViewProjection * vec4(world.xyz + n * uNormalOffset, 1.0);
  vAmbient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float ndl = max(dot(n, uSunDirection), 0.0);
  vec3 view = normalize(uCameraPosition - world.xyz);
  float h = max(dot(n, normalize(view + uSunDirection)), 0.0);
  float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;  // h^48 by squaring
  vShade = vec2(ndl, h16 * h16 * h16 * 0.12 * ndl);
  gl_Position = uViewProjection * world;
}
)";

// SHADOW_TAPS (1, 4 or 16) comes in as a define: the soft edge's cost per pixel.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vLight;
in vec3 vAmbient;
in vec2 vShade;
in vec2 vLocal;
uniform float uArc;           // degrees of the shape kept about its up axis (360 = all)
uniform vec4 uColor;          // linear colour, alpha
uniform float uEmissive;
uniform float uGrid;          // floor grid cell size, 0 = none
uniform int uReceiveShadows;
uniform vec3 uSunColor;       // linear
uniform vec3 uFogColor;       // linear
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uExposure;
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
  if (uArc < 360.0) {
    // A pad's ring: only the part from twelve o'clock round to uArc, clockwise from above.
    float a = degrees(atan(vLocal.x, vLocal.y));
    if ((a < 0.0 ? a + 360.0 : a) > uArc) discard;
  }
  vec3 base = uColor.rgb;
  if (uGrid > 0.0) {
    vec2 cell = vWorld.xz / uGrid;
    vec2 d = abs(fract(cell - 0.5) - 0.5) / max(fwidth(cell), vec2(1e-4));
    float line = 1.0 - clamp(min(d.x, d.y), 0.0, 1.0);
    base *= 1.0 - 0.18 * line;
  }
  float shadow = Shadow();
  vec3 color = base * (vAmbient + uSunColor * (vShade.x * shadow) + uEmissive) +
               uSunColor * (vShade.y * shadow);
  float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  fragColor = vec4(ToSrgb(ToneMap(color * uExposure)), uColor.a);
}
)";

}  // namespace

bool LitProgram::Init(const engine::RenderQuality& quality, std::string& error) {
  // Rounds the setting down to a count the fragment shader has a branch for: 8 becomes 4, 3
  // becomes 2, 0 becomes 1. The count is compiled in, so a new quality takes effect only through
  // another Init.
  const int taps = quality.shadowTaps >= 16  ? 16
                   : quality.shadowTaps >= 4 ? 4
                   : quality.shadowTaps >= 2 ? 2
                                             : 1;
  const std::string defines = "#define SHADOW_TAPS " + std::to_string(taps) + "\n" + kColorGlsl;
  if (!_program.Build(kLitVertex, kLitFragment, error, defines)) return false;
  // SetDraw writes these for every shape, so their locations are looked up once; BindFrame looks
  // its own up by name on each call. Locations belong to one linked program and have to be fetched
  // again after a Build.
  _uniform.model = _program.Uniform("uModel");
  _uniform.normalMatrix = _program.Uniform("uNormalMatrix");
  _uniform.color = _program.Uniform("uColor");
  _uniform.emissive = _program.Uniform("uEmissive");
  _uniform.grid = _program.Uniform("uGrid");
  _uniform.receiveShadows = _program.Uniform("uReceiveShadows");
  _uniform.arc = _program.Uniform("uArc");
  return true;
}

void LitProgram::BindFrame(const FrameView& frame) const {
  // The glUniform calls write to the program in use, so this comes first.
  _program.Use();
  glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(frame.viewProjection));
  glUniformMatrix4fv(_program.Uniform("uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(frame.lightViewProjection));
  // World units along the normal: the vertex shader moves the point this far before projecting it
  // into the shadow map. Too large a value pulls shadows away from the foot of what casts them.
  glUniform1f(_program.Uniform("uNormalOffset"), 0.04f);
  // The vertex shader uses this in dot products without normalizing it, so its length must be 1.
  glUniform3fv(_program.Uniform("uSunDirection"), 1, glm::value_ptr(frame.sunDirection));
  glUniform3fv(_program.Uniform("uSunColor"), 1, glm::value_ptr(frame.sunColor));
  glUniform3fv(_program.Uniform("uSkyColor"), 1, glm::value_ptr(frame.skyColor));
  glUniform3fv(_program.Uniform("uGroundColor"), 1, glm::value_ptr(frame.groundColor));
  glUniform1f(_program.Uniform("uExposure"), frame.exposure);
  glUniform3fv(_program.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.pose.position));
  glUniform3fv(_program.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
  // Start and end distance from the camera. With FrameView's 75 and 300, a point 187.5 away is
  // half fog: (187.5 - 75) / 225 = 0.5. The two must differ, as the shader divides by their
  // difference.
  glUniform2fv(_program.Uniform("uFogRange"), 1, glm::value_ptr(frame.fogRange));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame.shadowTexture);
  // A sampler takes the number of the texture unit, here 0 to match GL_TEXTURE0, not the texture's
  // name.
  glUniform1i(_program.Uniform("uShadowMap"), 0);
  glUniform1f(_program.Uniform("uShadowTexel"), frame.shadowTexel);
}

void LitProgram::SetDraw(const glm::mat4& model, const glm::vec4& color, float emissive, float grid,
                         bool receiveShadows, float arc) const {
  glUniformMatrix4fv(_uniform.model, 1, GL_FALSE, glm::value_ptr(model));
  // The inverse transpose keeps normals square to the surface under uneven scale: stretching x by
  // 2 halves the normal's x, and the shader restores the length. The model must be invertible, so
  // no axis may be scaled to 0.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(_uniform.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // The colour's sRGB-to-linear step once per draw, not once per pixel.
  const glm::vec4 linear(LinearColor(glm::vec3(color)), color.w);
  glUniform4fv(_uniform.color, 1, glm::value_ptr(linear));
  glUniform1f(_uniform.emissive, emissive);
  // Lines fall where world x or z is a multiple of this size and darken the base colour by up to
  // 18 percent.
  glUniform1f(_uniform.grid, grid);
  glUniform1i(_uniform.receiveShadows, receiveShadows ? 1 : 0);
  // Counted in the shape's own space from +z toward +x: 90 keeps the quarter between those axes,
  // and 360 skips the test.
  glUniform1f(_uniform.arc, arc);
  // A mirrored model (negative scale) turns its faces' order around.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
}

}  // namespace app
