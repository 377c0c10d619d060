/*
 * Keeps JSON values by key; a lookup returns a copy, so later changes to the map do not affect it.
 */
#include "engine/services/InMemoryRemoteConfig.h"

namespace engine {

InMemoryRemoteConfig& InMemoryRemoteConfig::Set(std::string key, nlohmann::json value) {
  _values.insert_or_assign(std::move(key), std::move(value));
  return *this;
}

void InMemoryRemoteConfig::Remove(std::string_view key) {
  // Erasing by iterator needs no temporary string for the key; an absent key changes nothing.
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

std::optional<nlohmann::json> InMemoryRemoteConfig::Find(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
