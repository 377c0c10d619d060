// JSON records of the balance formats: typed reading and writing of their fields.
//
// Reading walks a JSON value into a record and stops at the first field that does not
// fit, naming it by its path ("ropeCostsEntries[1].ropeCosts[0]") so that a designer
// or an operator can find it. Absent fields keep the value the record already holds
// (its built-in default). Content files we write ourselves are read strictly (an
// unknown key is an error: it is almost always a typo); remote values are read
// leniently (unknown keys are ignored, as the remote tables may grow ahead of the game).
//
// Writing turns floats into their shortest decimal form, so an exported 0.2 reads
// "0.2" and not "0.20000000298023224".
#pragma once

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EnumNames.h"

namespace game {

// The first field of a JSON value that does not fit its record.
class JsonFieldError : public std::runtime_error {
 public:
  JsonFieldError(std::string field, std::string why);
  const std::string& Field() const { return _field; }
  const std::string& Why() const { return _why; }

 private:
  std::string _field;
  std::string _why;
};

struct JsonReadOptions {
  bool rejectUnknownKeys = false;
};

// "ropeCostsEntries" + "level" -> "ropeCostsEntries.level"; an empty parent gives the key.
std::string JsonFieldPath(std::string_view parent, std::string_view key);
// A short description of a JSON value for error messages: `a string ("abc")`, `a boolean`.
std::string DescribeJson(const nlohmann::json& value);

// Scalar and list readers. Each throws JsonFieldError naming `path` when `value` does not fit.
void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   int& out);
void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   float& out);
void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   bool& out);
void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   std::string& out);

// An enumeration value by its exact name ("PlayerCapacity").
template <NamedEnum E>
void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   E& out) {
  if (!value.is_string()) throw JsonFieldError(path, "expected a name, got " + DescribeJson(value));
  const auto name = value.get<std::string>();
  const auto parsed = EnumFromName<E>(name);
  if (!parsed) throw JsonFieldError(path, "\"" + name + "\" is not a known name");
  out = *parsed;
}

template <typename T>
void ReadJsonValue(const nlohmann::json& value, const std::string& path,
                   const JsonReadOptions& options, std::vector<T>& out);

// A shared data asset: a new object read from the value.
template <typename T>
void ReadJsonValue(const nlohmann::json& value, const std::string& path,
                   const JsonReadOptions& options, std::shared_ptr<T>& out) {
  auto object = std::make_shared<T>();
  ReadJsonValue(value, path, options, *object);
  out = std::move(object);
}

// Reads the fields of one JSON object. Usage: construct, Field(...) per key, then Finish().
class JsonObjectReader {
 public:
  // Throws when `value` is not an object.
  JsonObjectReader(const nlohmann::json& value, std::string path, const JsonReadOptions& options);

  // Reads `key` into `out` when present; leaves `out` alone when absent.
  template <typename T>
  JsonObjectReader& Field(std::string_view key, T& out) {
    _known.emplace_back(key);
    auto it = _object.find(std::string(key));
    if (it != _object.end()) ReadJsonValue(*it, JsonFieldPath(_path, key), _options, out);
    return *this;
  }
  // Like Field, but the key must be present.
  template <typename T>
  JsonObjectReader& Required(std::string_view key, T& out) {
    if (!_object.contains(std::string(key)))
      throw JsonFieldError(JsonFieldPath(_path, key), "missing");
    return Field(key, out);
  }

  // With rejectUnknownKeys, throws on the first key no Field call asked for.
  void Finish() const;

  const std::string& Path() const { return _path; }
  const JsonReadOptions& Options() const { return _options; }

 private:
  const nlohmann::json& _object;
  std::string _path;
  JsonReadOptions _options;
  std::vector<std::string> _known;
};

template <typename T>
void ReadJsonValue(const nlohmann::json& value, const std::string& path,
                   const JsonReadOptions& options, std::vector<T>& out) {
  if (!value.is_array())
    throw JsonFieldError(path, "expected an array, got " + DescribeJson(value));
  std::vector<T> result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    T item{};
    ReadJsonValue(value[i], path + "[" + std::to_string(i) + "]", options, item);
    result.push_back(std::move(item));
  }
  out = std::move(result);
}

// The float as JSON, in its shortest decimal form.
nlohmann::ordered_json FloatToJson(float value);

// Records list their fields once, in order, for reading and writing alike:
//   template <typename Self, typename Visit> static void Fields(Self& self, Visit&& visit) {
//     visit("level", self.level);
//     visit("ropeCosts", self.ropeCosts);
//   }
template <typename T>
concept JsonRecord = requires(T& t) {
  T::Fields(t, [](std::string_view, auto&) {});
};

template <JsonRecord T>
void ReadJsonValue(const nlohmann::json& value, const std::string& path,
                   const JsonReadOptions& options, T& out) {
  T result{};  // absent fields keep the record's built-in defaults
  JsonObjectReader reader(value, path, options);
  T::Fields(result, [&](std::string_view key, auto& field) { reader.Field(key, field); });
  reader.Finish();
  out = std::move(result);
}

// Parses JSON text into a record. On any problem returns the reason (with the field's
// path) and leaves `out` unchanged; else returns an empty text.
template <typename T>
std::string ParseJsonRecord(const std::string& text, const JsonReadOptions& options, T& out) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return std::string("not valid JSON: ") + e.what();
  }
  try {
    T result{};
    ReadJsonValue(root, "", options, result);
    out = std::move(result);
  } catch (const JsonFieldError& e) {
    return e.what();
  }
  return {};
}

inline nlohmann::ordered_json ToJson(int value) {
  return value;
}
inline nlohmann::ordered_json ToJson(bool value) {
  return value;
}
inline nlohmann::ordered_json ToJson(float value) {
  return FloatToJson(value);
}
inline nlohmann::ordered_json ToJson(const std::string& value) {
  return value;
}
template <NamedEnum E>
nlohmann::ordered_json ToJson(E value) {
  return std::string(EnumName(value));
}
template <typename T>
nlohmann::ordered_json ToJson(const std::shared_ptr<T>& object);

template <typename T>
nlohmann::ordered_json ToJson(const std::vector<T>& values);

template <JsonRecord T>
nlohmann::ordered_json ToJson(const T& record) {
  auto object = nlohmann::ordered_json::object();
  T::Fields(record, [&](std::string_view key, const auto& field) {
    object[std::string(key)] = ToJson(field);
  });
  return object;
}

template <typename T>
nlohmann::ordered_json ToJson(const std::shared_ptr<T>& object) {
  return object ? ToJson(*object) : nlohmann::ordered_json();
}

template <typename T>
nlohmann::ordered_json ToJson(const std::vector<T>& values) {
  auto array = nlohmann::ordered_json::array();
  for (const auto& v : values) array.push_back(ToJson(v));
  return array;
}

// Pretty-printed JSON as designers read it (four spaces, fields in declaration order).
template <typename T>
std::string ToPrettyJson(const T& value) {
  return ToJson(value).dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
