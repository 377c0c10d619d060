/*
 * Reads one JSON file in the constructor and keeps either its complete set of values or none.
 * Parse answers with an error text, where an empty text means success, and the constructor decides
 * by that text whether to log the count or to drop the values.
 */
#include "game/services/JsonFileRemoteConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace game {

JsonFileRemoteConfig::JsonFileRemoteConfig(std::filesystem::path file) : _file(std::move(file)) {
  std::ifstream in(_file, std::ios::binary);
  if (!in) {
    _error = fmt::format("cannot open it ({})", std::strerror(errno));
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    _error = Parse(text.str(), _values);
  }
  if (_error.empty()) {
    engine::Log::Info("Remote config: {} values from {}", _values.Size(), _file.string());
  } else {
    // Back to an empty set, so a file with an error leaves no values behind.
    _values = InMemoryRemoteConfig();
    engine::Log::Error("Remote config: {}: {}; every value keeps its default", _file.string(),
                       _error);
  }
}

std::string JsonFileRemoteConfig::Parse(const std::string& text, InMemoryRemoteConfig& out) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is the position where parsing stopped; give the line a person can look at.
    const std::size_t upTo = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n');
    return fmt::format("not valid JSON (line {}): {}", line, e.what());
  }
  if (!root.is_object()) return "expected one JSON object mapping each key to its value";
  for (auto& [key, value] : root.items()) {
    if (value.is_null()) continue;  // a null is no value: the default holds
    out.Set(key, value);
  }
  return {};
}

}  // namespace game
