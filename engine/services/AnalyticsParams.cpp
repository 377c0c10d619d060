/*
 * Both setters go through one linear search by key, so setting a key again overwrites its value in
 * place.
 */
#include "engine/services/AnalyticsParams.h"

namespace engine {

AnalyticsParams& AnalyticsParams::Set(std::string_view key, int value) & {
  return Put(key, value);
}

AnalyticsParams& AnalyticsParams::Set(std::string_view key, std::string_view value) & {
  // The text is copied into an owned string, so the caller's view need not outlive the call.
  return Put(key, std::string(value));
}

const AnalyticsParams::Value* AnalyticsParams::Find(std::string_view key) const {
  for (const auto& e : _entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

AnalyticsParams& AnalyticsParams::Put(std::string_view key, Value value) {
  for (auto& e : _entries) {
    if (e.key == key) {
      e.value = std::move(value);
      return *this;
    }
  }
  _entries.push_back({std::string(key), std::move(value)});
  return *this;
}

}  // namespace engine
