// Remote configuration held in a map: the test double, and what a loaded file becomes.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "engine/services/RemoteConfigSource.h"

namespace engine {

class InMemoryRemoteConfig final : public RemoteConfigSource {
 public:
  InMemoryRemoteConfig() = default;
  InMemoryRemoteConfig(std::initializer_list<std::pair<const std::string, nlohmann::json>> values)
      : _values(values) {}

  InMemoryRemoteConfig& Set(std::string key, nlohmann::json value);
  void Remove(std::string_view key);

  std::optional<nlohmann::json> Find(std::string_view key) const override;
  std::size_t Size() const { return _values.size(); }

 private:
  std::map<std::string, nlohmann::json, std::less<>> _values;
};

}  // namespace engine
