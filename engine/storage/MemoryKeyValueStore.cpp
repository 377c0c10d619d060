/*
 * Keeps the values in one ordered map behind one mutex. Each call holds the lock until it returns,
 * so another thread sees a change whole or not at all; the mutex is not recursive, so no method
 * may call another while holding it. Writes are visible to reads at once, and Flush only counts.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

Result<std::optional<std::string>> MemoryKeyValueStore::Get(std::string_view key) {
  std::lock_guard lock(_mutex);
  auto it = _values.find(key);
  if (it == _values.end()) return std::optional<std::string>();
  return std::optional<std::string>(it->second);
}

Status MemoryKeyValueStore::Set(std::string_view key, std::string_view value) {
  std::lock_guard lock(_mutex);
  _values.insert_or_assign(std::string(key), std::string(value));
  return {};
}

Status MemoryKeyValueStore::Delete(std::string_view key) {
  std::lock_guard lock(_mutex);
  // Erasing directly by string_view needs C++23, so the entry is found first.
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
  return {};
}

Status MemoryKeyValueStore::DeleteAll() {
  std::lock_guard lock(_mutex);
  _values.clear();
  return {};
}

Result<bool> MemoryKeyValueStore::Has(std::string_view key) {
  std::lock_guard lock(_mutex);
  return _values.find(key) != _values.end();
}

Status MemoryKeyValueStore::Flush() {
  std::lock_guard lock(_mutex);
  ++_flushCount;
  return {};
}

std::size_t MemoryKeyValueStore::FlushCount() const {
  std::lock_guard lock(_mutex);
  return _flushCount;
}

std::map<std::string, std::string, std::less<>> MemoryKeyValueStore::Contents() const {
  std::lock_guard lock(_mutex);
  return _values;
}

}  // namespace engine
