/*
 * Reads one JSON object field by field through a shared error reporter, noting each key asked for
 * so that leftovers can be named at the end. Typed reads hand the object and its path to the
 * reporter, which does the checking. A nested object gets its own reader and its own set of read
 * keys, so it needs its own Finish, after its last read.
 */
#include "game/prefabs/PrefabFields.h"

#include <fmt/format.h>

namespace game {

PrefabFields::PrefabFields(JsonFields& json, const nlohmann::json& fields, std::string path)
    : _json(json), _fields(fields), _path(std::move(path)), _errorsBefore(json.ErrorCount()) {}

PrefabFields PrefabFields::Nested(const char* key) {
  // Static because the returned reader keeps a reference to it.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json* value = Raw(key);
  // An absent key passes silently and reads as empty, so only required fields inside it complain;
  // an explicit null is present and fails here.
  if (value && !value->is_object()) {
    Fail(key, "expected an object");
    value = nullptr;
  }
  return PrefabFields(_json, value ? *value : kEmpty, PathOf(key));
}

std::string PrefabFields::PathOf(const char* key) const {
  return JoinPath(_path, key);
}

void PrefabFields::Fail(const char* key, const std::string& why) {
  _json.Fail(PathOf(key), why);
}

bool PrefabFields::Number(const char* key, float& out, bool required) {
  // Marked before the read, so a value of the wrong type is not reported again as unknown.
  _read.insert(key);
  return _json.Number(_fields, _path, key, out, required);
}

bool PrefabFields::Int(const char* key, int& out, bool required) {
  _read.insert(key);
  return _json.Int(_fields, _path, key, out, required);
}

bool PrefabFields::Bool(const char* key, bool& out, bool required) {
  _read.insert(key);
  return _json.Bool(_fields, _path, key, out, required);
}

bool PrefabFields::String(const char* key, std::string& out, bool required) {
  _read.insert(key);
  return _json.String(_fields, _path, key, out, required);
}

bool PrefabFields::Vec2(const char* key, glm::vec2& out, bool required) {
  _read.insert(key);
  return _json.Vec2(_fields, _path, key, out, required);
}

bool PrefabFields::Vec3(const char* key, glm::vec3& out, bool required) {
  _read.insert(key);
  return _json.Vec3(_fields, _path, key, out, required);
}

bool PrefabFields::Color(const char* key, glm::vec4& out, bool required) {
  _read.insert(key);
  return _json.Color(_fields, _path, key, out, required);
}

const nlohmann::json* PrefabFields::Raw(const char* key) {
  _read.insert(key);
  auto it = _fields.find(key);
  return it == _fields.end() ? nullptr : &*it;
}

void PrefabFields::AtLeast(const char* key, float value, float min) {
  if (value < min) Fail(key, fmt::format("must be at least {}", min));
}

void PrefabFields::Between(const char* key, float value, float min, float max) {
  if (value < min || value > max) Fail(key, fmt::format("must be between {} and {}", min, max));
}

void PrefabFields::Finish() {
  // Iterating an array would report its indexes as unknown fields.
  if (!_fields.is_object()) return;
  for (const auto& [key, value] : _fields.items())
    if (!_read.count(key)) _json.Fail(JoinPath(_path, key), "unknown field");
}

}  // namespace game
