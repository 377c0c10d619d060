#include "engine/services/JsonLinesEventAnalytics.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

JsonLinesEventAnalytics::JsonLinesEventAnalytics(std::filesystem::path file, Clock clock)
    : _out(std::move(file), kLogName, "events", std::move(clock)) {}

JsonLinesEventAnalytics::~JsonLinesEventAnalytics() {
  // Not under the lock: a continuation still running takes it.
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(_mutex);
    workers = std::move(_workers);
  }
  for (std::thread& worker : workers)
    if (worker.joinable()) worker.join();
}

void JsonLinesEventAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
  // Everything the local writer needs is in the process: the answer is Available, given on
  // the worker as a real check's would be, so callers meet the same threading.
  std::thread worker([done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
  std::lock_guard lock(_mutex);
  _workers.push_back(std::move(worker));
}

void JsonLinesEventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(_mutex);
  _collectionEnabled = enabled;
}

void JsonLinesEventAnalytics::ObtainDefaultInstance() {
  std::lock_guard lock(_mutex);
  _instanceObtained = true;
}

void JsonLinesEventAnalytics::LogEvent(const std::string& name,
                                       const std::vector<EventParameter>& parameters) {
  nlohmann::ordered_json line;
  line["name"] = name;
  auto params = nlohmann::ordered_json::object();
  for (const EventParameter& p : parameters)
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  line["params"] = std::move(params);
  if (!CollectionEnabled()) return;
  _out.Write(std::move(line));
}

bool JsonLinesEventAnalytics::CollectionEnabled() const {
  std::lock_guard lock(_mutex);
  return _collectionEnabled;
}

bool JsonLinesEventAnalytics::HasDefaultInstance() const {
  std::lock_guard lock(_mutex);
  return _instanceObtained;
}

}  // namespace engine
