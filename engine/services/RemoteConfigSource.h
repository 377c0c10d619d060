// Where remote configuration values come from: a JSON file given on the command line, an
// in-memory map in tests, or nothing at all (every getter then answers its default).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

class RemoteConfigSource {
 public:
  virtual ~RemoteConfigSource() = default;
  // The value stored under `key`, or nothing when the key is absent.
  virtual std::optional<nlohmann::json> Find(std::string_view key) const = 0;
};

}  // namespace engine
