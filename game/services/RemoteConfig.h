// The remote configuration as the game reads it: typed getters over the configured source.
// A key that is absent answers the default the caller passes (its built-in or configured
// value); a value of the wrong kind answers the default too, with one log line naming
// the key. The app chooses the source at boot (SetSource); with none, every getter
// answers its default.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/services/RemoteConfigSource.h"

namespace game {

class RemoteConfig {
 public:
  // The configuration of the running game.
  static RemoteConfig& GetInstance();
  // Replaces the running game's source; returns the previous one. nullptr: no values.
  static std::shared_ptr<RemoteConfigSource> SetSource(std::shared_ptr<RemoteConfigSource> source);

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

// Installs a source for the running game for the lifetime of this object (tests).
class ScopedRemoteConfigSource {
 public:
  explicit ScopedRemoteConfigSource(std::shared_ptr<RemoteConfigSource> source)
      : _previous(RemoteConfig::SetSource(std::move(source))) {}
  ~ScopedRemoteConfigSource() { RemoteConfig::SetSource(std::move(_previous)); }
  ScopedRemoteConfigSource(const ScopedRemoteConfigSource&) = delete;
  ScopedRemoteConfigSource& operator=(const ScopedRemoteConfigSource&) = delete;

 private:
  std::shared_ptr<RemoteConfigSource> _previous;
};

}  // namespace game
