/*
 * Entries stay in the order their keys were first set, and lookups scan them linearly.
 */
#include "game/services/Params.h"

namespace game {

Params& Params::Set(std::string_view key, int value) & {
  return Put(key, value);
}

Params& Params::Set(std::string_view key, std::string_view value) & {
  return Put(key, std::string(value));
}

const Params::Value* Params::Find(std::string_view key) const {
  for (const auto& e : _entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

// Setting a key again keeps its place: a=1, b=2, a=3 leaves a=3, b=2.
Params& Params::Put(std::string_view key, Value value) {
  for (auto& e : _entries) {
    if (e.key == key) {
      e.value = std::move(value);
      return *this;
    }
  }
  _entries.push_back({std::string(key), std::move(value)});
  return *this;
}

}  // namespace game
