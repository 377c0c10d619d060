// The one reader of JSON: the remote configuration file, and above the engine the game's
// level files, balance and upgrade files, the JSON texts inside remote values and the
// prefabs' configured fields all go through it.
//
//   parsing ............... ParseJson: a number too large for a double and nesting deeper
//                           than kJsonMaxDepth are errors that name the field and the place,
//                           never an exception and never a deep recursion
//   errors ................ FieldErrors: every problem with its file, field and why; it
//                           collects them all, or stops at the first when asked
//   values ................ ReadValue: whole numbers that fit 32 bits, finite floats, flags,
//                           texts, named values (JsonNames), lists, records
//   objects ............... FieldReader: the fields of one object, unknown keys reported
//   records ............... types that list their fields once in `Fields`, used to read,
//                           to write (ToJson) and to export (ToPrettyJson)
//
// Records list their fields once, in order:
//   template <typename Self, typename Visit> static void Fields(Self& self, Visit&& visit) {
//     visit("level", self.level);
//     visit("objectName", self.objectName, kRequired);
//   }
// Absent fields keep the record's defaults. Writing turns floats into their shortest
// decimal form, so an exported 0.2 reads "0.2" and not "0.20000000298023224".
#pragma once

#include <concepts>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/FieldFlags.h"

namespace engine {

// ---- Parsing ------------------------------------------------------------------------

// Arrays and objects nest at most this deep. Copying, printing and comparing a JSON tree
// recurse once per level, so a deeper document (an attack or a generator's slip, never a
// design) is refused while it is parsed, before any tree that deep exists.
inline constexpr std::size_t kJsonMaxDepth = 64;

struct JsonParseError {
  enum class Kind {
    Syntax,            // not JSON
    NumberOutOfRange,  // a number beyond a double's range (1e999, 400 digits)
    TooDeep,           // arrays and objects nested deeper than kJsonMaxDepth
  };
  Kind kind = Kind::Syntax;
  std::size_t line = 1;
  std::size_t column = 1;
  // Byte offset and length of the refused number or the first bracket too deep; for a
  // syntax error the offset is where the parser stopped and the length 0.
  std::size_t offset = 0;
  std::size_t length = 0;
  // The value being read when it failed ("objects[2].position[0]"); empty at the top.
  std::string field;
  // The top-level object's key under which the failure stands; nothing when the top level
  // is not an object or the failure is the top level itself.
  std::optional<std::string> rootKey;
  // "syntax error ...", "the number 1e999 is out of range" or "nested deeper than 64 ...".
  std::string why;

  // A refused value in valid JSON (a number out of range, too deep): named by its field.
  bool RefusedValue() const { return kind != Kind::Syntax; }
  // "not valid JSON: line L, column C: <why>", or "<field>: <why> (line L, column C)" for a
  // refused value.
  std::string Describe() const;
};

struct JsonParseResult {
  std::optional<nlohmann::json> value;
  JsonParseError error;  // when `value` is empty
};

// Parses JSON text. A number beyond a double's range (1e999, 400 digits) or nesting deeper
// than kJsonMaxDepth fails like a syntax error, naming the field it stands in.
JsonParseResult ParseJson(const std::string& text);

// Parses JSON text; on failure returns nothing and sets `error` to
// "<file>: line L, column C: <why>" (a syntax error) or "<file>: <field>: <why> (line L,
// column C)" (a refused value).
std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file,
                                            std::string& error);
// Reads and parses a file (a missing or unreadable file is an error too).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);
// The whole file as text, or nothing with `error` set ("<file>: cannot open (why)").
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);

// ---- Errors -------------------------------------------------------------------------

struct FieldError {
  std::string field;  // empty: the value as a whole
  std::string why;
};

// Where reading stops: after every field (each problem reported) or at the first problem.
enum class ErrorMode { CollectAll, StopAtFirst };

class FieldErrors {
 public:
  // `messages` (optional) receives each error as "<file>: <field>: <why>".
  explicit FieldErrors(std::string file, ErrorMode mode = ErrorMode::CollectAll,
                       std::vector<std::string>* messages = nullptr)
      : _file(std::move(file)), _mode(mode), _messages(messages) {}
  FieldErrors(std::string file, std::vector<std::string>& messages)
      : FieldErrors(std::move(file), ErrorMode::CollectAll, &messages) {}

  // Records a problem with `field` (empty: the value as a whole).
  void Fail(const std::string& field, const std::string& why);
  // StopAtFirst after its first error: readers skip what is left.
  bool Stopped() const { return _mode == ErrorMode::StopAtFirst && !_errors.empty(); }
  bool Ok() const { return _errors.empty(); }
  std::size_t Count() const { return _errors.size(); }
  const std::vector<FieldError>& Errors() const { return _errors; }
  const std::string& File() const { return _file; }
  // The first error as "<field>: <why>" (or the why alone for the value as a whole).
  std::string First() const;

 private:
  std::string _file;
  ErrorMode _mode;
  std::vector<std::string>* _messages;
  std::vector<FieldError> _errors;
};

// Every error as "<origin>: field <field>: <why>", one a line (the style of the balance
// and upgrade files and their tools).
std::string FieldErrorLines(const std::string& origin, const FieldErrors& errors);
// A failed parse in that style: "<origin>: not valid JSON: ..." or "<origin>: field ...".
std::string ParseErrorLine(const std::string& origin, const JsonParseError& error);

// ---- Numbers ------------------------------------------------------------------------

// How a JSON value fits a number of the reader's kinds.
enum class NumberFit { Fits, WrongKind, OutOfRange };

// A whole number that fits 32 bits; 3.0 counts (a tool's way of writing 3), 2.5 does not.
// 4294967298 is out of range, never narrowed to 2.
NumberFit WholeNumberOf(const nlohmann::json& value, int& out);
// Any number that fits a float's range (a double beyond it, or NaN, is out of range).
NumberFit FloatOf(const nlohmann::json& value, float& out);
// True when `value` is finite and within a float's range, so that converting is defined.
bool FitsFloat(double value);

// ---- Values -------------------------------------------------------------------------

struct JsonReadOptions {
  // Content files we write ourselves are read strictly (an unknown key is nearly always a
  // typo); remote values leniently, as the remote tables may grow ahead of the game.
  bool rejectUnknownKeys = false;
};

// "ropeCostsEntries" + "level" -> "ropeCostsEntries.level"; an empty parent gives the key.
std::string JoinPath(std::string_view parent, std::string_view key);
// "upgrades" + 3 -> "upgrades[3]".
std::string IndexPath(std::string_view parent, std::size_t index);
// A short description of a JSON value for error messages: `the text "abc"`, `an array`.
std::string DescribeJson(const nlohmann::json& value);

// Each reader reports to `errors` naming `path` when `value` does not fit, and then leaves
// `out` as it was; true when it was read.
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, int& out);
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, float& out);
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, bool& out);
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, std::string& out);
// [x, z] on the floor.
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, glm::vec2& out);
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, glm::vec3& out);
// A colour (the only four-number value of the content): "#rrggbb", "#rrggbbaa" or
// [r, g, b(, a)] in 0..1.
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, glm::vec4& out);

// Values written by name ("PlayerCapacity"). A layer above gives its named types their
// names by specialising this with
//   static std::optional<T> FromName(std::string_view);
//   static std::string_view Name(const T&);   // empty for a value without a name
template <typename T>
struct JsonNames;

template <typename T>
concept JsonNamed = requires(std::string_view name, const T& value) {
  { JsonNames<T>::FromName(name) } -> std::same_as<std::optional<T>>;
  { JsonNames<T>::Name(value) } -> std::convertible_to<std::string_view>;
};

// A named value by its exact name; `noun` is said in the error when given ("is not a
// ClothType name").
template <JsonNamed T>
bool ReadNamed(const nlohmann::json& value, const std::string& path, FieldErrors& errors, T& out,
               std::string_view noun = {}) {
  if (!value.is_string()) {
    errors.Fail(path, "expected a name, got " + DescribeJson(value));
    return false;
  }
  const auto& name = value.get_ref<const std::string&>();
  const std::optional<T> parsed = JsonNames<T>::FromName(name);
  if (!parsed) {
    errors.Fail(path, "\"" + name + "\" is not a " +
                          (noun.empty() ? std::string("known") : std::string(noun)) + " name");
    return false;
  }
  out = *parsed;
  return true;
}

template <JsonNamed T>
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions&, T& out) {
  return ReadNamed(value, path, errors, out);
}

template <typename T>
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions& options, std::vector<T>& out);
template <typename T>
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions& options, std::optional<T>& out);

// A shared data asset: a new object read from the value.
template <typename T>
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions& options, std::shared_ptr<T>& out) {
  auto object = std::make_shared<T>();
  if (!ReadValue(value, path, errors, options, *object)) return false;
  out = std::move(object);
  return true;
}

template <typename T>
concept JsonRecord = requires(T& t) {
  T::Fields(t, [](std::string_view, auto&, auto...) {});
};

// ---- Objects ------------------------------------------------------------------------

// The fields of one JSON object. Read each key once (Field, Required, Named or a whole
// record with Record), then Finish: with unknown keys rejected, every key nothing asked
// for is reported.
class FieldReader {
 public:
  // Not an object: one error ("expected an object, got ..."), and every read finds nothing.
  FieldReader(FieldErrors& errors, const nlohmann::json& object, std::string path,
              const JsonReadOptions& options = {.rejectUnknownKeys = true});

  // Reads `key` into `out` when present; leaves `out` alone when absent. True when read.
  template <typename T>
  bool Field(std::string_view key, T& out) {
    const nlohmann::json* value = Raw(key);
    return value && ReadValue(*value, PathOf(key), _errors, _options, out);
  }
  // Like Field, but the key must be present.
  template <typename T>
  bool Required(std::string_view key, T& out) {
    if (!Present(key)) return false;
    return Field(key, out);
  }
  // Every field a record lists, read from this object (a flat part of it).
  template <JsonRecord T>
  void Record(T& record) {
    T::Fields(record, [&](std::string_view key, auto& field, auto... flags) {
      if (_errors.Stopped()) return;
      constexpr bool required = (std::is_same_v<decltype(flags), RequiredField> || ... || false);
      std::string_view noun;
      ((noun = NounOf(flags, noun)), ...);
      if (required && !Present(key)) return;
      const nlohmann::json* value = Raw(key);
      if (!value) return;
      if constexpr (JsonNamed<std::decay_t<decltype(field)>>)
        ReadNamed(*value, PathOf(key), _errors, field, noun);
      else
        ReadValue(*value, PathOf(key), _errors, _options, field);
    });
  }
  // A named value at `key`; `noun` as for ReadNamed.
  template <JsonNamed T>
  bool Named(std::string_view key, T& out, std::string_view noun, bool required = false) {
    if (required && !Present(key)) return false;
    const nlohmann::json* value = Raw(key);
    return value && ReadNamed(*value, PathOf(key), _errors, out, noun);
  }
  // The object at `key` (absent: an empty one; not an object: an error, then an empty one),
  // with its own unknown-key check.
  FieldReader Nested(std::string_view key);
  // The raw value (the key counts as read), or nullptr when absent.
  const nlohmann::json* Raw(std::string_view key);
  bool Has(std::string_view key) const;

  // Range checks on a value already read; the error names the field.
  void AtLeast(std::string_view key, float value, float min);
  void Between(std::string_view key, float value, float min, float max);
  void Fail(std::string_view key, const std::string& why);

  // "objects[3].fields.key"
  std::string PathOf(std::string_view key) const { return JoinPath(_path, key); }
  const std::string& Path() const { return _path; }
  FieldErrors& Errors() { return _errors; }
  const JsonReadOptions& Options() const { return _options; }
  // No error since this reader began.
  bool Ok() const { return _errors.Count() == _errorsBefore; }
  // Reports the keys nothing read (when unknown keys are rejected).
  void Finish();

 private:
  // True when present; a missing required key is reported.
  bool Present(std::string_view key);

  FieldErrors& _errors;
  const nlohmann::json* _object;  // nullptr when the value is not an object
  std::string _path;
  JsonReadOptions _options;
  std::set<std::string, std::less<>> _read;
  std::size_t _errorsBefore;
};

// ---- Lists, optionals and records ----------------------------------------------------

template <typename T>
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions& options, std::vector<T>& out) {
  if (!value.is_array()) {
    errors.Fail(path, "expected an array, got " + DescribeJson(value));
    return false;
  }
  const std::size_t before = errors.Count();
  std::vector<T> result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size() && !errors.Stopped(); ++i) {
    T item{};
    ReadValue(value[i], IndexPath(path, i), errors, options, item);
    result.push_back(std::move(item));
  }
  if (errors.Count() != before) return false;
  out = std::move(result);
  return true;
}

template <typename T>
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions& options, std::optional<T>& out) {
  T item = out.value_or(T{});
  if (!ReadValue(value, path, errors, options, item)) return false;
  out = std::move(item);
  return true;
}

template <JsonRecord T>
bool ReadValue(const nlohmann::json& value, const std::string& path, FieldErrors& errors,
               const JsonReadOptions& options, T& out) {
  const std::size_t before = errors.Count();
  T result{};  // absent fields keep the record's built-in defaults
  FieldReader reader(errors, value, path, options);
  reader.Record(result);
  if (!errors.Stopped()) reader.Finish();
  if (errors.Count() != before) return false;
  out = std::move(result);
  return true;
}

// Parses JSON text into a record, stopping at the first problem. On a problem returns the
// reason (with the field's path) and leaves `out` unchanged; else returns an empty text.
template <typename T>
std::string ParseJsonRecord(const std::string& text, const JsonReadOptions& options, T& out) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.value) return parsed.error.Describe();
  FieldErrors errors("", ErrorMode::StopAtFirst);
  T result{};
  if (!ReadValue(*parsed.value, "", errors, options, result)) return errors.First();
  out = std::move(result);
  return {};
}

// ---- Writing ------------------------------------------------------------------------

// The float as JSON, in its shortest decimal form.
nlohmann::ordered_json FloatToJson(float value);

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
inline nlohmann::ordered_json ToJson(glm::vec2 value) {
  return {FloatToJson(value.x), FloatToJson(value.y)};
}
inline nlohmann::ordered_json ToJson(glm::vec3 value) {
  return {FloatToJson(value.x), FloatToJson(value.y), FloatToJson(value.z)};
}
template <JsonNamed T>
nlohmann::ordered_json ToJson(const T& value) {
  return std::string(JsonNames<T>::Name(value));
}
template <typename T>
nlohmann::ordered_json ToJson(const std::shared_ptr<T>& object);
template <typename T>
nlohmann::ordered_json ToJson(const std::optional<T>& value);
template <typename T>
nlohmann::ordered_json ToJson(const std::vector<T>& values);

template <JsonRecord T>
nlohmann::ordered_json ToJson(const T& record) {
  auto object = nlohmann::ordered_json::object();
  T::Fields(record, [&](std::string_view key, const auto& field, auto...) {
    object[std::string(key)] = ToJson(field);
  });
  return object;
}

template <typename T>
nlohmann::ordered_json ToJson(const std::shared_ptr<T>& object) {
  return object ? ToJson(*object) : nlohmann::ordered_json();
}

template <typename T>
nlohmann::ordered_json ToJson(const std::optional<T>& value) {
  return value ? ToJson(*value) : nlohmann::ordered_json();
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

}  // namespace engine
