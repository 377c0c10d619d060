// The parameter set of one analytics event: keys with whole-number or text values, kept in
// the order they were set, because the receiving side shows them in that order.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class AnalyticsParams {
 public:
  using Value = std::variant<int, std::string>;
  struct Entry {
    std::string key;
    Value value;
    bool operator==(const Entry&) const = default;
  };

  // An empty set. `AnalyticsParams::New().Set("area", 2).Set("name", "Roller3")` chains.
  static AnalyticsParams New() { return AnalyticsParams(); }

  // Adds a value (a key set twice keeps its first place and takes the new value) and
  // returns this same set.
  AnalyticsParams& Set(std::string_view key, int value) &;
  AnalyticsParams& Set(std::string_view key, std::string_view value) &;
  AnalyticsParams&& Set(std::string_view key, int value) && { return std::move(Set(key, value)); }
  AnalyticsParams&& Set(std::string_view key, std::string_view value) && {
    return std::move(Set(key, value));
  }

  const std::vector<Entry>& Entries() const { return _entries; }
  bool Empty() const { return _entries.empty(); }
  // The value of `key`, or nullptr.
  const Value* Find(std::string_view key) const;

  bool operator==(const AnalyticsParams&) const = default;

 private:
  AnalyticsParams& Put(std::string_view key, Value value);
  std::vector<Entry> _entries;
};

}  // namespace engine
