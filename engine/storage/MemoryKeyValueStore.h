// A key-value store that lives in memory only: for tests and for runs that must leave
// nothing behind.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class MemoryKeyValueStore final : public KeyValueStore {
 public:
  Result<std::optional<std::string>> Get(std::string_view key) override;
  Status Set(std::string_view key, std::string_view value) override;
  Status Delete(std::string_view key) override;
  Status DeleteAll() override;
  Result<bool> Has(std::string_view key) override;
  Status Flush() override;
  std::string Describe() const override { return "in-memory store"; }

  // How often Flush() was called: lets tests see that a write was made durable.
  std::size_t FlushCount() const;
  // A copy of every key and value.
  std::map<std::string, std::string, std::less<>> Contents() const;

 private:
  mutable std::mutex _mutex;
  std::map<std::string, std::string, std::less<>> _values;
  std::size_t _flushCount = 0;
};

}  // namespace engine
