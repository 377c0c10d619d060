// The configured fields of one placed prefab (a placement's "fields" object), read with the
// level file's error reporting: every problem names the file, the field
// ("objects[3].fields.objectName") and why. Fields nothing reads are reported as unknown when
// the reader is done (Finish), since a stray key is nearly always a typo.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/content/JsonFields.h"
#include "game/core/EnumNames.h"

namespace game {

class PrefabFields {
 public:
  // `fields` must outlive this reader; `path` is where it stands ("objects[3].fields").
  PrefabFields(JsonFields& json, const nlohmann::json& fields, std::string path);
  // The object at `key` of this one (absent or not an object: an error, then an empty one),
  // read with its own unknown-field check.
  PrefabFields Nested(const char* key);

  // Typed reads of an optional field (or a required one): a wrong type is an error, an
  // absent optional field leaves `out` at its default. True when the field was read.
  bool Number(const char* key, float& out, bool required = false);
  bool Int(const char* key, int& out, bool required = false);
  bool Bool(const char* key, bool& out, bool required = false);
  bool String(const char* key, std::string& out, bool required = false);
  bool Vec2(const char* key, glm::vec2& out, bool required = false);
  bool Vec3(const char* key, glm::vec3& out, bool required = false);
  bool Color(const char* key, glm::vec4& out, bool required = false);
  // An enumeration by its exact name ("Roller3", "Tshirt"); `typeName` is said in errors.
  template <NamedEnum E>
  bool Enum(const char* key, E& out, std::string_view typeName, bool required = false) {
    std::string name;
    if (!String(key, name, required)) return false;
    if (auto value = EnumFromName<E>(name)) {
      out = *value;
      return true;
    }
    Fail(key, "\"" + name + "\" is not a " + std::string(typeName) + " name");
    return false;
  }
  // The raw value (marked as read), or nullptr when absent.
  const nlohmann::json* Raw(const char* key);

  // Range checks on a value already read; the error names the field.
  void AtLeast(const char* key, float value, float min);
  void Between(const char* key, float value, float min, float max);

  void Fail(const char* key, const std::string& why);
  // "objects[3].fields.key"
  std::string PathOf(const char* key) const;
  const std::string& Path() const { return _path; }
  JsonFields& Json() { return _json; }
  // No error since this reader began.
  bool Ok() const { return _json.ErrorCount() == _errorsBefore; }
  // Reports every field nothing read.
  void Finish();

 private:
  JsonFields& _json;
  const nlohmann::json& _fields;
  std::string _path;  // "objects[3].fields"
  std::set<std::string> _read;
  std::size_t _errorsBefore;
};

}  // namespace game
