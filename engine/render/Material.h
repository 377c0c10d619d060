// A material: a base colour and named shader properties that game code writes and the
// renderer reads ("_tile", "_Arc1", "_color1" ...). Materials are shared between renderers
// unless a renderer asks for its own instance (MeshRenderer::material()).
#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f));

  // Name, for logs and for the renderer's choice of look ("Floor", "Rope" ...).
  std::string name;
  // Base colour (sRGB, alpha = opacity). Also reachable as the colour property "_Color".
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // Name of the picture drawn on the surface; empty for none. Also "_MainTex".
  std::string mainTexture;

  // Float properties; a property never set reads as `fallback`.
  void SetFloat(const std::string& property, float value);
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  bool HasFloat(const std::string& property) const;

  // Colour properties; "_Color" is the base colour. Unset reads as `fallback` (white, so a
  // tint nobody wrote leaves the surface as it is).
  void SetColor(const std::string& property, glm::vec4 value);
  glm::vec4 GetColor(const std::string& property, glm::vec4 fallback = glm::vec4(1.0f)) const;
  bool HasColor(const std::string& property) const;

  // Texture properties (picture names); "_MainTex" is the main texture. Unset reads empty.
  void SetTexture(const std::string& property, std::string pictureName);
  std::string GetTexture(const std::string& property) const;
  bool HasTexture(const std::string& property) const;

  const std::map<std::string, float>& Floats() const { return _floats; }
  const std::map<std::string, glm::vec4>& Colors() const { return _colors; }

 private:
  std::map<std::string, float> _floats;
  std::map<std::string, glm::vec4> _colors;
  std::map<std::string, std::string> _textures;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
