// The remote configuration as a game reads it: typed getters over a source of values.
// A key that is absent answers the default the caller passes (its built-in or configured
// value); a value of the wrong kind, or a number that does not fit, answers the default
// too, with one log line naming the key. Without a source every getter answers its
// default. The running world's configuration is Services::Current().RemoteConfig().
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/RemoteConfigSource.h"

namespace engine {

class RemoteConfig {
 public:
  explicit RemoteConfig(std::shared_ptr<RemoteConfigSource> source = nullptr)
      : _source(std::move(source)) {}

  bool Has(std::string_view key) const;

  // The value as text: a text as it stands, a number or a flag as written in JSON, an
  // object or array as its JSON text. Absent: `defaultValue`.
  std::string Get(std::string_view key, std::string_view defaultValue = {}) const;
  // Whole numbers (also "12" held as text). 2.5 is of the wrong kind.
  int GetInt(std::string_view key, int defaultValue) const;
  // Any number (also "2.5" held as text).
  float GetFloat(std::string_view key, float defaultValue) const;
  // true / false (also the texts "true" and "false").
  bool GetBool(std::string_view key, bool defaultValue) const;

  const std::shared_ptr<RemoteConfigSource>& Source() const { return _source; }

 private:
  std::optional<nlohmann::json> Find(std::string_view key) const;
  std::shared_ptr<RemoteConfigSource> _source;
};

}  // namespace engine
