/*
 * Converts single JSON values to C++ types and back, strictly: a value of the wrong kind or range
 * throws JsonFieldError with the dotted path of the field. The ReadJsonValue overloads assign
 * their output only after the checks pass, so a failed read leaves the target as it was.
 * JsonObjectReader checks the object's shape when constructed and, in Finish, the keys nobody
 * asked for. FloatToJson covers the writing side.
 */
#include "game/balance/JsonRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {

// The base class is built first, so the message is composed while both strings are intact, before
// the members move them away.
JsonFieldError::JsonFieldError(std::string field, std::string why)
    : std::runtime_error(field.empty() ? why : field + ": " + why),
      _field(std::move(field)),
      _why(std::move(why)) {}

// Parent "a" and key "b" give "a.b"; at the root, where the parent is empty, the key stands alone.
std::string JsonFieldPath(std::string_view parent, std::string_view key) {
  if (parent.empty()) return std::string(key);
  return std::string(parent) + "." + std::string(key);
}

std::string DescribeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
      std::string text = value.get<std::string>();
      // Keeps log lines short: a text of 41 bytes is cut to its first 40 plus "...".
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "the text \"" + text + "\"";
    }
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "the number " + value.dump();
  }
}

void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   int& out) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // This test is true for unsigned storage too, hence the second check inside. With a 32-bit int,
  // 2147483647 passes and 2147483648 throws.
  if (value.is_number_integer()) {
    // Unsigned and signed 64-bit storage both compare safely through the widest types.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!fits) throw JsonFieldError(path, "the number " + value.dump() + " is out of range");
    out = static_cast<int>(value.get<std::int64_t>());
    return;
  }
  if (value.is_number_float()) {
    // 3.0 is an integer written by a tool; 2.5 is a mistake.
    const double d = value.get<double>();
    if (std::floor(d) != d)
      throw JsonFieldError(path, "expected a whole number, got " + DescribeJson(value));
    // Must come before the cast, because converting an out-of-range double to int is undefined.
    // Infinity passes the floor test above and is stopped here.
    if (d < kMin || d > kMax)
      throw JsonFieldError(path, "the number " + value.dump() + " is out of range");
    out = static_cast<int>(d);
    return;
  }
  throw JsonFieldError(path, "expected a whole number, got " + DescribeJson(value));
}

void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   float& out) {
  if (!value.is_number())
    throw JsonFieldError(path, "expected a number, got " + DescribeJson(value));
  const double d = value.get<double>();
  // Tested after narrowing: 1e39 is finite as a double but becomes infinity as a float, so it is
  // rejected. Integers are accepted, and tiny values may round to zero.
  if (!std::isfinite(static_cast<float>(d)))
    throw JsonFieldError(path, "the number " + value.dump() + " is out of range");
  out = static_cast<float>(d);
}

void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   bool& out) {
  // No conversion is attempted, so 0, 1 and the text "true" are all rejected.
  if (!value.is_boolean())
    throw JsonFieldError(path, "expected true or false, got " + DescribeJson(value));
  out = value.get<bool>();
}

void ReadJsonValue(const nlohmann::json& value, const std::string& path, const JsonReadOptions&,
                   std::string& out) {
  if (!value.is_string()) throw JsonFieldError(path, "expected a text, got " + DescribeJson(value));
  out = value.get<std::string>();
}

JsonObjectReader::JsonObjectReader(const nlohmann::json& value, std::string path,
                                   const JsonReadOptions& options)
    : _object(value), _path(std::move(path)), _options(options) {
  // Uses _path because the path parameter has already been moved from.
  if (!value.is_object())
    throw JsonFieldError(_path, "expected an object, got " + DescribeJson(value));
}

void JsonObjectReader::Finish() const {
  // Call this after all fields have been read: a key not yet in _known counts as unknown, and the
  // first such key throws.
  if (!_options.rejectUnknownKeys) return;
  for (const auto& [key, _] : _object.items()) {
    if (std::find(_known.begin(), _known.end(), key) != _known.end()) continue;
    std::string why = "unknown field";
    // The two ad pacing gaps begin with a dotless "ı"; a plain "i" is the likely slip.
    for (const auto& known : _known) {
      // The dotless letter takes two bytes in UTF-8 and the plain one takes one, so the remainders
      // compared start at 2 and 1.
      if (known.rfind("\xC4\xB1", 0) == 0 && !key.empty() && key[0] == 'i' &&
          known.substr(2) == key.substr(1)) {
        why += " (did you mean \"" + known + "\", spelled with a dotless i?)";
      }
    }
    throw JsonFieldError(JsonFieldPath(_path, key), why);
  }
}

nlohmann::ordered_json FloatToJson(float value) {
  // The shortest text that reads back as the same float, then read as a double, so the
  // JSON writer prints that same short text.
  char buffer[32];
  // For 0.1f the text is "0.1" and the result prints as 0.1, whereas a direct cast to double would
  // print 0.10000000149011612.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return static_cast<double>(value);
  double d = 0;
  std::from_chars(buffer, end, d);
  return d;
}

}  // namespace game
