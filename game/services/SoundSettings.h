// The player's sound settings (master, music and effects volume, mute), kept in the
// key-value store under a key of their own, apart from the saved progress record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {
class AudioMixer;
class KeyValueStore;
}  // namespace engine

namespace game {

struct SoundSettings {
  static constexpr std::string_view kKey = "sound-settings";

  float master = 0.8f;
  float music = 0.6f;
  float effects = 1.0f;
  bool muted = false;

  // The stored text: {"master":0.8,"music":0.6,"effects":1,"muted":false}.
  std::string ToText() const;
  // The settings a stored text holds; none (with `why`) when it is not valid JSON, a field
  // has the wrong type, or a volume lies outside 0-1. Missing fields keep their defaults.
  static std::optional<SoundSettings> FromText(std::string_view text, std::string& why);

  // The stored settings, or the defaults when there are none; a stored value that cannot be
  // read also gives the defaults, with a log line naming the key and the reason.
  static SoundSettings Load(engine::KeyValueStore& store);
  // Writes and flushes them.
  engine::Status Store(engine::KeyValueStore& store) const;

  void ApplyTo(engine::AudioMixer& mixer) const;

  friend bool operator==(const SoundSettings&, const SoundSettings&) = default;
};

}  // namespace game
