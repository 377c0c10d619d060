// Remote configuration read from a JSON file (a game's `--remote-config FILE`): one object
// mapping each key to its value. Values may be numbers, booleans or texts; a structured value
// is usually JSON *text* held in a string (as remote services send it), but an embedded
// object or array is accepted too and handed out as its JSON text. A key whose value holds a
// number too large for any getter (1e999) is left out with one log line naming it. A file
// that cannot be read or parsed (not a regular file, above 16 MiB, not JSON) is reported
// once, with the file and the reason, and then behaves as an empty configuration (every
// default holds).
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
