/*
 * Keeps named shader properties in three maps, one per type, but sends two special names to public
 * fields instead. A write through the field and a write through its property name therefore reach
 * the same value. Getters search without inserting, so reading an unset property does not make the
 * matching Has method true.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine {

namespace {
constexpr const char* kColorProperty = "_Color";
constexpr const char* kMainTextureProperty = "_MainTex";
}  // namespace

Material::Material(std::string name, glm::vec4 color) : name(std::move(name)), color(color) {}

void Material::SetFloat(const std::string& property, float value) {
  _floats[property] = value;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = _floats.find(property);
  return it == _floats.end() ? fallback : it->second;
}

bool Material::HasFloat(const std::string& property) const {
  return _floats.count(property) > 0;
}

void Material::SetColor(const std::string& property, glm::vec4 value) {
  // Returning before the map write keeps the base colour out of `_colors`, so walking Colors()
  // does not list it.
  if (property == kColorProperty) {
    color = value;
    return;
  }
  _colors[property] = value;
}

glm::vec4 Material::GetColor(const std::string& property, glm::vec4 fallback) const {
  if (property == kColorProperty) return color;
  auto it = _colors.find(property);
  return it == _colors.end() ? fallback : it->second;
}

bool Material::HasColor(const std::string& property) const {
  return property == kColorProperty || _colors.count(property) > 0;
}

void Material::SetTexture(const std::string& property, std::string pictureName) {
  if (property == kMainTextureProperty) {
    mainTexture = std::move(pictureName);
    return;
  }
  _textures[property] = std::move(pictureName);
}

std::string Material::GetTexture(const std::string& property) const {
  if (property == kMainTextureProperty) return mainTexture;
  auto it = _textures.find(property);
  return it == _textures.end() ? std::string{} : it->second;
}

bool Material::HasTexture(const std::string& property) const {
  // An empty name counts as unset here, whereas a property in the map counts as set even when its
  // name is empty.
  if (property == kMainTextureProperty) return !mainTexture.empty();
  return _textures.count(property) > 0;
}

}  // namespace engine
