/*
 * Turns loosely typed JSON values into the C++ type a caller asks for. Every lookup passes through
 * Find, which folds "no source", "no key" and JSON null into one empty answer, so these cases
 * return the default silently. Only a value that is present but fails conversion reaches
 * WarnWrongKind. Get never warns, because any JSON value can be written as text.
 */
#include "engine/services/RemoteConfig.h"

#include <charconv>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

template <typename T>
void WarnWrongKind(std::string_view key, std::string_view expected, const nlohmann::json& value,
                   T kept) {
  // With the replace handler, invalid UTF-8 in the value is substituted; dump's default handler
  // would throw from inside the warning.
  Log::Warn("Remote config: \"{}\" is not {} ({}); keeping {}", key, expected,
            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kept);
}

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Success needs the whole text consumed: for an int, "12" passes, while "12x" and "2.5" stop
  // early and fail.
  return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

std::optional<nlohmann::json> RemoteConfig::Find(std::string_view key) const {
  if (!_source) return std::nullopt;
  auto value = _source->Find(key);
  if (value && value->is_null()) return std::nullopt;
  return value;
}

bool RemoteConfig::Has(std::string_view key) const {
  return Find(key).has_value();
}

std::string RemoteConfig::Get(std::string_view key, std::string_view defaultValue) const {
  auto value = Find(key);
  if (!value) return std::string(defaultValue);
  if (value->is_string()) return value->get<std::string>();
  // Strings are returned before this point because dump would wrap them in quotes and escape them.
  return value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The numbers are judged as the content reader judges them (engine/core/JsonReader.h);
// a number held as text is read whole, without blanks.
int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
  auto value = Find(key);
  if (!value) return defaultValue;
  int parsed = 0;
  if (value->is_string() ? ParseWhole(value->get<std::string>(), parsed)
                         : WholeNumberOf(*value, parsed) == NumberFit::Fits)
    return parsed;
  WarnWrongKind(key, "a whole number", *value, defaultValue);
  return defaultValue;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
  auto value = Find(key);
  if (!value) return defaultValue;
  float number = 0;
  if (value->is_string()) {
    double d = 0;
    // Parsing as double lets FitsFloat judge the range before narrowing, since converting a double
    // beyond float's range is undefined.
    if (ParseWhole(value->get<std::string>(), d) && FitsFloat(d)) return static_cast<float>(d);
  } else if (FloatOf(*value, number) == NumberFit::Fits) {
    return number;
  }
  WarnWrongKind(key, "a number", *value, defaultValue);
  return defaultValue;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
  auto value = Find(key);
  if (!value) return defaultValue;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_string()) {
    const auto text = value->get<std::string>();
    // The match is exact, so "True", "1" and the number 1 all end in the warning.
    if (text == "true") return true;
    if (text == "false") return false;
  }
  WarnWrongKind(key, "true or false", *value, defaultValue);
  return defaultValue;
}

}  // namespace engine
