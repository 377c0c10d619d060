// A linked GLSL program and the small helpers every render pass shares: compile and link
// with the driver's log as the error, uniform lookup, sRGB -> linear colours.
#pragma once

#include <glm/vec3.hpp>
#include <string>

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles both stages and links them. `defines` is put after the #version line of both
  // (such as "#define SHADOW_TAPS 4\n"). False with `error` set on failure.
  bool Build(const char* vertex, const char* fragment, std::string& error,
             const std::string& defines = "");
  void Destroy();

  unsigned Id() const { return _id; }
  explicit operator bool() const { return _id != 0; }
  void Use() const;
  // -1 when the program has no such active uniform (setting it then does nothing).
  int Uniform(const char* name) const;

 private:
  unsigned _id = 0;
};

// An sRGB colour in linear light, as the shaders light in.
glm::vec3 LinearColor(glm::vec3 srgb);

// GLSL shared by the lit passes (pass it with the defines): ToLinear, ToSrgb and the
// filmic ToneMap, so every kind of drawable ends in the same colours.
extern const char* const kColorGlsl;

}  // namespace app
