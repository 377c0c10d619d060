#include "engine/services/JsonFileRemoteConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/BoundedRead.h"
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

// Walks the text only to find the top-level key of a number that does not fit a double
// (1e999, a 400-digit integer): the parser stops there with error 406, at the end of the
// number, and cannot go on past it.
class OverflowFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool found = false;
  std::string holder;         // the top-level key holding the number
  std::string number;         // its text
  std::size_t endsAt = 0;     // offset just past it
  bool inRootObject = false;  // the number is (inside) a value of the top-level object

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    if (_depth == 0) _rootIsObject = true;
    return Open();
  }
  bool key(string_t& name) override {
    if (_depth == 1) _key = name;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override {
    if (error.id == 406) {
      found = true;
      holder = _key;
      number = lastToken;
      endsAt = position;
      inRootObject = _rootIsObject && _depth >= 1;
    }
    return false;
  }

 private:
  bool Open() {
    ++_depth;
    return true;
  }
  bool Close() {
    --_depth;
    return true;
  }
  int _depth = 0;
  bool _rootIsObject = false;
  std::string _key;
};

// A number as a log line shows it: a 400-digit one is cut after its first digits.
std::string Shortened(const std::string& number) {
  constexpr std::size_t kShown = 24;
  if (number.size() <= kShown) return number;
  return fmt::format("{}... ({} characters)", number.substr(0, kShown), number.size());
}

}  // namespace

std::string JsonFileRemoteConfig::Parse(const std::string& text, InMemoryRemoteConfig& out) {
  // A number too large for any getter is that key's problem only: its value falls back to
  // the default, the rest of the file still counts. Each is blanked out (so the parser can
  // pass) and its key left out afterwards. Each costs one more pass over the text, so a
  // file made of little else is refused whole.
  constexpr std::size_t kMostUnfitNumbers = 64;
  std::string readable = text;
  std::vector<std::pair<std::string, std::string>> unfit;  // key, number as shown
  for (;;) {
    OverflowFinder finder;
    nlohmann::json::sax_parse(readable, &finder);
    if (!finder.found) break;
    const std::size_t length = finder.number.size();
    const std::string shown = Shortened(finder.number);
    if (unfit.size() == kMostUnfitNumbers)
      return fmt::format("more than {} numbers that do not fit", kMostUnfitNumbers);
    if (!finder.inRootObject || finder.endsAt < length ||
        readable.compare(finder.endsAt - length, length, finder.number) != 0)
      return fmt::format("a number that does not fit ({})", shown);
    readable.replace(finder.endsAt - length, length, 1, '0');
    const bool known = std::any_of(unfit.begin(), unfit.end(),
                                   [&](const auto& seen) { return seen.first == finder.holder; });
    if (!known) unfit.emplace_back(finder.holder, shown);
  }

  nlohmann::json root;
  try {
    root = nlohmann::json::parse(readable);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is the position where parsing stopped; give the line a person can look at.
    const std::size_t upTo = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, readable.size());
    const auto line =
        1 + std::count(readable.begin(), readable.begin() + static_cast<long>(upTo), '\n');
    return fmt::format("not valid JSON (line {}): {}", line, e.what());
  } catch (const nlohmann::json::exception& e) {
    return fmt::format("not usable JSON: {}", e.what());
  }
  if (!root.is_object()) return "expected one JSON object mapping each key to its value";
  for (const auto& [key, shown] : unfit) {
    Log::Warn("Remote config: \"{}\" holds a number that does not fit ({}); it keeps its default",
              key, shown);
    root.erase(key);
  }
  for (auto& [key, value] : root.items()) {
    if (value.is_null()) continue;  // a null is no value: the default holds
    out.Set(key, value);
  }
  return {};
}

}  // namespace engine
