// The platform's key-value store: text values under text keys, the stand-in for the
// phone engine's preference store. Writes become durable at Flush(): until then they
// may be lost, but a value is never left half written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Every implementation may be called from several threads; each call is atomic.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // The value under `key`, or nothing when the key is absent.
  virtual Result<std::optional<std::string>> Get(std::string_view key) = 0;
  // Sets or replaces the value under `key`.
  virtual Status Set(std::string_view key, std::string_view value) = 0;
  // Removes `key`; removing an absent key is not an error.
  virtual Status Delete(std::string_view key) = 0;
  // Removes every key (the debug option that wipes the saved progress).
  virtual Status DeleteAll() = 0;
  virtual Result<bool> Has(std::string_view key) = 0;
  // Makes every change since the last flush durable, all together or not at all.
  virtual Status Flush() = 0;
  // Where the values live, for messages ("/home/ana/.local/share/threadline/prefs.sqlite3").
  virtual std::string Describe() const = 0;
};

}  // namespace engine
