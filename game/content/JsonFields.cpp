/*
 * Reads typed values out of parsed JSON and turns problems into lines of text that name the file
 * and the field's path. Text becomes a document through ReadJsonFile and ParseJsonText, which
 * return nothing on a failure they report. The typed readers of JsonFields then look a key up
 * through Field, check its JSON type and only after that write to the caller's variable. Their
 * errors go through Fail into a list the caller owns, so reading can go on after a bad field and
 * one run can report several.
 */
#include "game/content/JsonFields.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace game {

std::string JoinPath(const std::string& path, const std::string& key) {
  // A field at the top has no parent path, so its key stands alone, without a leading dot.
  return path.empty() ? key : path + "." + key;
}

std::string IndexPath(const std::string& path, std::size_t index) {
  return fmt::format("{}[{}]", path, index);
}

std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file,
                                            std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string why = e.what();
    // nlohmann puts its exception name and id in brackets in front; only the part a designer can
    // use is kept.
    if (const auto p = why.find("parse error"); p != std::string::npos) why = why.substr(p);
    error = fmt::format("{}: line {}, column {}: {}", file, line, column, why);
    return std::nullopt;
  }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot open the file", path);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseJsonText(ss.str(), path, error);
}

void JsonFields::Fail(const std::string& path, const std::string& why) {
  _errors.push_back(fmt::format("{}: {}: {}", _file, path.empty() ? "(top level)" : path, why));
}

void JsonFields::OnlyKeys(const nlohmann::json& obj, const std::string& path,
                          std::initializer_list<std::string_view> keys) {
  // A value that is not an object has no keys to check; Field reports it when something is read
  // from it.
  if (!obj.is_object()) return;
  for (const auto& [key, value] : obj.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) Fail(JoinPath(path, key), "unknown field");
  }
}

const nlohmann::json* JsonFields::Field(const nlohmann::json& obj, const std::string& path,
                                        const char* key, bool required) {
  // This is an error even for an optional field: only a missing key counts as absent, not a parent
  // of the wrong type.
  if (!obj.is_object()) {
    Fail(path, "expected an object");
    return nullptr;
  }
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(JoinPath(path, key), "missing");
    return nullptr;
  }
  // Points into obj, so it holds only while obj lives unchanged. A key set to null is found here
  // too and then fails the reader's type check, rather than counting as absent.
  return &*it;
}

bool JsonFields::Number(const nlohmann::json& obj, const std::string& path, const char* key,
                        float& out, bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_number()) {
    Fail(JoinPath(path, key), "expected a number");
    return false;
  }
  out = v->get<float>();
  return true;
}

bool JsonFields::Int(const nlohmann::json& obj, const std::string& path, const char* key, int& out,
                     bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return false;
  // nlohmann stores 3.0 as a float, so it is refused here although its value is whole.
  if (!v->is_number_integer()) {
    Fail(JoinPath(path, key), "expected a whole number");
    return false;
  }
  out = v->get<int>();
  return true;
}

bool JsonFields::Bool(const nlohmann::json& obj, const std::string& path, const char* key,
                      bool& out, bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_boolean()) {
    Fail(JoinPath(path, key), "expected true or false");
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool JsonFields::String(const nlohmann::json& obj, const std::string& path, const char* key,
                        std::string& out, bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return false;
  if (!v->is_string()) {
    Fail(JoinPath(path, key), "expected a text");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

// Can fail after writing some of out, so the callers pass a local array and copy it to their
// result only on success.
static bool ReadNumbers(const nlohmann::json& v, float* out, std::size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

bool JsonFields::Vec2(const nlohmann::json& obj, const std::string& path, const char* key,
                      glm::vec2& out, bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return false;
  float f[2];
  if (!ReadNumbers(*v, f, 2)) {
    Fail(JoinPath(path, key), "expected [x, z] (two numbers)");
    return false;
  }
  out = {f[0], f[1]};
  return true;
}

bool JsonFields::Vec3(const nlohmann::json& obj, const std::string& path, const char* key,
                      glm::vec3& out, bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return false;
  float f[3];
  if (!ReadNumbers(*v, f, 3)) {
    Fail(JoinPath(path, key), "expected [x, y, z] (three numbers)");
    return false;
  }
  out = {f[0], f[1], f[2]};
  return true;
}

bool JsonFields::Color(const nlohmann::json& obj, const std::string& path, const char* key,
                       glm::vec4& out, bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return false;
  if (v->is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string s = v->get<std::string>();
    unsigned value = 0;
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        sscanf(s.c_str() + 1, "%x", &value) == 1) {
      // Six digits carry no alpha, so the colour moves up one byte and gets full alpha: "#ff8000"
      // becomes 0xff8000ff, about (1, 0.5, 0, 1).
      if (s.size() == 7) value = (value << 8) | 0xFF;
      out = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f,
             ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f};
      return true;
    }
  } else {
    float f[4] = {0, 0, 0, 1};
    // The length is checked before anything is written, so an array of three fails the first call
    // without touching f, and the second call leaves alpha at its initial 1.
    if (ReadNumbers(*v, f, 4) || ReadNumbers(*v, f, 3)) {
      out = {f[0], f[1], f[2], f[3]};
      return true;
    }
  }
  Fail(JoinPath(path, key),
       "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1");
  return false;
}

// Checks only that the value is an array. The elements are the caller's to read, with IndexPath to
// name them in errors.
const nlohmann::json* JsonFields::Array(const nlohmann::json& obj, const std::string& path,
                                        const char* key, bool required) {
  const auto* v = Field(obj, path, key, required);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Fail(JoinPath(path, key), "expected an array");
    return nullptr;
  }
  return v;
}

}  // namespace game
