/*
 * Looks up a value, converts it to the type asked for and falls back to the caller's default. The
 * getters share the private Find, which folds a missing source, a missing key and a JSON null into
 * one silent "absent" answer. A value that is present but cannot be converted to a number or flag
 * is logged by WarnWrongKind before the default is returned.
 */
#include "engine/services/RemoteConfig.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

// `kept` is a template parameter so that int, float and bool defaults each print in their own
// form.
template <typename T>
void WarnWrongKind(std::string_view key, std::string_view expected, const nlohmann::json& value,
                   T kept) {
  Log::Warn("Remote config: \"{}\" is not {} ({}); keeping {}", key, expected,
            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kept);
}

// Accepts the text only if all of it is one number in range: "12" gives 12, while "12px", " 12",
// "+12" and "" are refused. std::from_chars ignores the locale, so the decimal point is the same
// everywhere.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

std::optional<nlohmann::json> RemoteConfig::Find(std::string_view key) const {
  if (!_source) return std::nullopt;
  auto value = _source->Find(key);
  // A stored null counts as absent, so Has answers false and no warning is logged.
  if (value && value->is_null()) return std::nullopt;
  return value;
}

bool RemoteConfig::Has(std::string_view key) const {
  return Find(key).has_value();
}

std::string RemoteConfig::Get(std::string_view key, std::string_view defaultValue) const {
  auto value = Find(key);
  if (!value) return std::string(defaultValue);
  // Dumping a string would add quotes and escapes, so it is returned as it stands; the number 2.5
  // becomes "2.5" below.
  if (value->is_string()) return value->get<std::string>();
  return value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
  auto value = Find(key);
  if (!value) return defaultValue;
  if (value->is_number_integer()) {
    // Unsigned values are compared as unsigned: read as int64, 18446744073709551615 would turn
    // into -1 and seem to fit.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits) return static_cast<int>(value->get<std::int64_t>());
  } else if (value->is_number_float()) {
    const double d = value->get<double>();
    // 3.0 passes as 3 and 2.5 does not. The range is tested before the cast, since casting a
    // double outside int's range is undefined.
    if (std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  } else if (value->is_string()) {
    int parsed = 0;
    if (ParseWhole(value->get<std::string>(), parsed)) return parsed;
  }
  WarnWrongKind(key, "a whole number", *value, defaultValue);
  return defaultValue;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
  auto value = Find(key);
  if (!value) return defaultValue;
  double d = 0;
  bool ok = false;
  if (value->is_number()) {
    d = value->get<double>();
    ok = true;
  } else if (value->is_string()) {
    // std::from_chars also reads "inf" and "nan" as doubles; the finiteness test below turns them
    // away.
    ok = ParseWhole(value->get<std::string>(), d);
  }
  // Beyond float's range the conversion itself would be undefined: such a value is refused.
  if (ok && std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
    return static_cast<float>(d);
  WarnWrongKind(key, "a number", *value, defaultValue);
  return defaultValue;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
  auto value = Find(key);
  if (!value) return defaultValue;
  if (value->is_boolean()) return value->get<bool>();
  // The match is exact: "True", "1" and the number 1 all end in the warning and the default.
  if (value->is_string()) {
    const auto text = value->get<std::string>();
    if (text == "true") return true;
    if (text == "false") return false;
  }
  WarnWrongKind(key, "true or false", *value, defaultValue);
  return defaultValue;
}

}  // namespace engine
