#include "engine/services/JsonFileRemoteConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/BoundedRead.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {

JsonFileRemoteConfig::JsonFileRemoteConfig(std::filesystem::path file) : _file(std::move(file)) {
  // A remote configuration is a small regular file: a FIFO or a device would hold the
  // boot (or fill the memory) before the game ever starts.
  BoundedRead read = ReadRegularFile(_file);
  if (read.text)
    _error = Parse(*read.text, _values);
  else
    _error = std::move(read.error);
  if (_error.empty()) {
    Log::Info("Remote config: {} values from {}", _values.Size(), _file.string());
  } else {
    _values = InMemoryRemoteConfig();
    Log::Error("Remote config: {}: {}; every value keeps its default", _file.string(), _error);
  }
}

namespace {

// A number as a log line shows it: a 400-digit one is cut after its first digits.
std::string Shortened(std::string_view number) {
  constexpr std::size_t kShown = 24;
  if (number.size() <= kShown) return std::string(number);
  return fmt::format("{}... ({} characters)", number.substr(0, kShown), number.size());
}

}  // namespace

std::string JsonFileRemoteConfig::Parse(const std::string& text, InMemoryRemoteConfig& out) {
  // A number too large for any getter is that key's problem only: its value falls back to
  // the default, the rest of the file still counts. The parser cannot go on past such a
  // number, so each is blanked out (with as many characters, so that every later line and
  // column stays true) and the text parsed again; its key is left out afterwards. Each
  // costs one more pass over the text, so a file made of little else is refused whole.
  constexpr std::size_t kMostUnfitNumbers = 64;
  std::string readable = text;
  std::vector<std::pair<std::string, std::string>> unfit;  // key, number as shown
  std::optional<nlohmann::json> root;
  for (;;) {
    JsonParseResult parsed = ParseJson(readable);
    if (parsed.value) {
      root = std::move(parsed.value);
      break;
    }
    const JsonParseError& e = parsed.error;
    const bool keysOwn = e.kind == JsonParseError::Kind::NumberOutOfRange && e.rootKey &&
                         e.length > 0 && e.offset + e.length <= readable.size();
    if (!keysOwn) return e.Describe();
    if (unfit.size() == kMostUnfitNumbers)
      return fmt::format("more than {} numbers that do not fit", kMostUnfitNumbers);
    const std::string_view number = std::string_view(readable).substr(e.offset, e.length);
    const bool known = std::any_of(unfit.begin(), unfit.end(),
                                   [&](const auto& seen) { return seen.first == *e.rootKey; });
    if (!known) unfit.emplace_back(*e.rootKey, Shortened(number));
    readable.replace(e.offset, e.length, "0" + std::string(e.length - 1, ' '));
  }

  if (!root->is_object())
    return "expected one JSON object mapping each key to its value, got " + DescribeJson(*root);
  for (const auto& [key, shown] : unfit) {
    Log::Warn("Remote config: \"{}\" holds a number that does not fit ({}); it keeps its default",
              key, shown);
    root->erase(key);
  }
  for (auto& [key, value] : root->items()) {
    if (value.is_null()) continue;  // a null is no value: the default holds
    out.Set(key, std::move(value));
  }
  return {};
}

}  // namespace engine
