// Remote configuration read from a JSON file (`--remote-config FILE`): one object mapping
// each key to its value. Values may be numbers, booleans or texts; the balance tables are
// JSON *text* held in a string, but an embedded object or array is accepted too and handed
// out as its JSON text. A file that cannot be read or parsed is reported once, with the
// file and the reason, and then behaves as an empty configuration (every default holds).
#pragma once

#include <filesystem>
#include <string>

#include "engine/services/InMemoryRemoteConfig.h"

namespace engine {

class JsonFileRemoteConfig final : public RemoteConfigSource {
 public:
  explicit JsonFileRemoteConfig(std::filesystem::path file);

  std::optional<nlohmann::json> Find(std::string_view key) const override {
    return _values.Find(key);
  }

  const std::filesystem::path& File() const { return _file; }
  bool Loaded() const { return _error.empty(); }
  // Why the file could not be used; empty when it was loaded.
  const std::string& Error() const { return _error; }

  // Parses the text of such a file into `out`. Returns the reason on failure, else empty.
  static std::string Parse(const std::string& text, InMemoryRemoteConfig& out);

 private:
  std::filesystem::path _file;
  InMemoryRemoteConfig _values;
  std::string _error;
};

}  // namespace engine
