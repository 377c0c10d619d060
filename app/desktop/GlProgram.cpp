/*
 * Turns a pair of GLSL sources into one linked GL program and hands out its uniform locations.
 * Build splices the defines into both sources, compiles the vertex stage, then the fragment stage,
 * and links; a step that fails puts the driver's log in `error`, frees what was made and leaves
 * the object without a program. The object owns the program's name, so it can't be copied, and a
 * built one needs the GL context current when it is destroyed.
 */
#include "app/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/exponential.hpp>

namespace app {

namespace {

// Sources start with their #version line; the defines go right after it.
std::string WithDefines(const char* source, const std::string& defines) {
  std::string text(source);
  if (defines.empty()) return text;
  const std::size_t eol = text.find('\n');
  if (eol == std::string::npos) return text + "\n" + defines;
  return text.substr(0, eol + 1) + defines + text.substr(eol + 1);
}

// Returns 0 on failure, a name GL never gives a shader, so Build can test the result alone. A log
// longer than the buffer is cut short.
unsigned Compile(GLenum type, const std::string& source, std::string& error) {
  unsigned shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader compile failed: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  Destroy();
}

bool GlProgram::Build(const char* vertex, const char* fragment, std::string& error,
                      const std::string& defines) {
  // Dropping the old program first means a failed rebuild leaves none, and operator bool then
  // reports false.
  Destroy();
  unsigned vs = Compile(GL_VERTEX_SHADER, WithDefines(vertex, defines), error);
  if (!vs) return false;
  unsigned fs = Compile(GL_FRAGMENT_SHADER, WithDefines(fragment, defines), error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks attached shaders for deletion; they go when the program is deleted, so this
  // covers both outcomes of the link.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(program);
    return false;
  }
  _id = program;
  return true;
}

void GlProgram::Destroy() {
  if (_id) glDeleteProgram(_id);
  _id = 0;
}

void GlProgram::Use() const {
  glUseProgram(_id);
}

int GlProgram::Uniform(const char* name) const {
  return glGetUniformLocation(_id, name);
}

const char* const kColorGlsl = R"(
vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
// c^(1/2.2) on 0..1 from three square roots (a least-squares fit, within 0.6 of 255):
// a CPU rasteriser's pow is a logarithm and an exponential per channel and pixel.
vec3 ToSrgb(vec3 c) {
  vec3 s1 = sqrt(max(c, vec3(0.0)));
  vec3 s2 = sqrt(s1);
  vec3 s3 = sqrt(s2);
  return 0.8623933 * s1 + 0.2205965 * s2 - 0.0574704 * s3 - 0.0256437 * c;
}
// Filmic curve (Narkowicz's fit of ACES): keeps highlights from clipping to white.
vec3 ToneMap(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
)";

// Uses the same 2.2 exponent as ToLinear in the GLSL above, so colours converted on either side
// agree: 0.5 gives about 0.218.
glm::vec3 LinearColor(glm::vec3 srgb) {
  return glm::pow(srgb, glm::vec3(2.2f));
}

}  // namespace app
