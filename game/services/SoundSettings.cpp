/*
 * Converts the sound settings to and from JSON text, keeps that text in the key-value store and
 * pushes the values to a mixer. Load passes stored text through FromText, which accepts or rejects
 * it as a whole, so one bad field discards the rest too.
 */
#include "game/services/SoundSettings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

std::string SoundSettings::ToText() const {
  const nlohmann::json j = {
      {"master", master}, {"music", music}, {"effects", effects}, {"muted", muted}};
  return j.dump();
}

std::optional<SoundSettings> SoundSettings::FromText(std::string_view text, std::string& why) {
  // With exceptions turned off, bad text comes back as a discarded value, tested below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  SoundSettings s;
  for (auto [name, field] : {std::pair{"master", &s.master}, std::pair{"music", &s.music},
                             std::pair{"effects", &s.effects}}) {
    const auto it = j.find(name);
    if (it == j.end()) continue;
    if (!it->is_number()) {
      why = fmt::format("\"{}\" is not a number", name);
      return std::nullopt;
    }
    const double v = it->get<double>();
    // Both ends are allowed, and the negated form would also reject NaN. The test runs on the
    // double, before narrowing could round a value just above 1 down to 1.
    if (!(v >= 0.0 && v <= 1.0)) {
      why = fmt::format("\"{}\" is {}, outside 0-1", name, v);
      return std::nullopt;
    }
    *field = static_cast<float>(v);
  }
  if (const auto it = j.find("muted"); it != j.end()) {
    if (!it->is_boolean()) {
      why = "\"muted\" is not true or false";
      return std::nullopt;
    }
    s.muted = it->get<bool>();
  }
  return s;
}

SoundSettings SoundSettings::Load(engine::KeyValueStore& store) {
  auto stored = store.Get(kKey);
  // A failed read is logged as an error; a successful read with no value is the normal first run
  // and stays silent.
  if (!stored.Ok()) {
    engine::Log::Error("sound settings: cannot read \"{}\" from {}: {}; using the defaults", kKey,
                       store.Describe(), stored.ErrorMessage());
    return {};
  }
  if (!stored->has_value()) return {};
  std::string why;
  if (auto s = FromText(**stored, why)) return *s;
  engine::Log::Warn(
      "sound settings: the value under \"{}\" in {} is unreadable ({}); using the defaults", kKey,
      store.Describe(), why);
  return {};
}

engine::Status SoundSettings::Store(engine::KeyValueStore& store) const {
  // Flushes only after a successful write, and returns the first failure.
  if (auto set = store.Set(kKey, ToText()); !set.Ok()) return set;
  return store.Flush();
}

// Mute is passed separately, so the volumes keep their levels while muted.
void SoundSettings::ApplyTo(engine::AudioMixer& mixer) const {
  mixer.SetMasterVolume(master);
  mixer.SetBusVolume(engine::AudioBus::Music, music);
  mixer.SetBusVolume(engine::AudioBus::Effects, effects);
  mixer.SetMuted(muted);
}

}  // namespace game
