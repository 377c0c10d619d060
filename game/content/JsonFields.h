// Reading content files with errors a designer can act on: every problem names the
// file, the field path ("objects[3].position") and why.
#pragma once

#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Parses JSON text; on failure returns nothing and sets `error` to
// "<file>: line L, column C: <why>".
std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file,
                                            std::string& error);
// Reads and parses a file (a missing or unreadable file is an error too).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);

class JsonFields {
 public:
  JsonFields(std::string file, std::vector<std::string>& errors)
      : _file(std::move(file)), _errors(errors) {}

  // Required or optional typed reads of `obj[key]` at `path`; a wrong type is an error,
  // an absent optional field leaves `out` as it is (the default).
  bool Number(const nlohmann::json& obj, const std::string& path, const char* key, float& out,
              bool required);
  bool Int(const nlohmann::json& obj, const std::string& path, const char* key, int& out,
           bool required);
  bool Bool(const nlohmann::json& obj, const std::string& path, const char* key, bool& out,
            bool required);
  bool String(const nlohmann::json& obj, const std::string& path, const char* key, std::string& out,
              bool required);
  // [x, z] on the floor.
  bool Vec2(const nlohmann::json& obj, const std::string& path, const char* key, glm::vec2& out,
            bool required);
  bool Vec3(const nlohmann::json& obj, const std::string& path, const char* key, glm::vec3& out,
            bool required);
  bool Color(const nlohmann::json& obj, const std::string& path, const char* key, glm::vec4& out,
             bool required);
  // The array at obj[key] (required): nullptr and an error when absent or not an array.
  const nlohmann::json* Array(const nlohmann::json& obj, const std::string& path, const char* key,
                              bool required);

  // Every key of `obj` must be one of `keys`: a stray key is nearly always a typo.
  void OnlyKeys(const nlohmann::json& obj, const std::string& path,
                std::initializer_list<std::string_view> keys);

  void Fail(const std::string& path, const std::string& why);
  const std::string& File() const { return _file; }
  bool Ok() const { return _errors.empty(); }
  std::size_t ErrorCount() const { return _errors.size(); }

 private:
  const nlohmann::json* Field(const nlohmann::json& obj, const std::string& path, const char* key,
                              bool required);
  std::string _file;
  std::vector<std::string>& _errors;
};

// "a.b" / "a[3]" path helpers.
std::string JoinPath(const std::string& path, const std::string& key);
std::string IndexPath(const std::string& path, std::size_t index);

}  // namespace game
