// The event analytics service of local runs: every logged event is one JSON object on a
// line of a file (normally "events.jsonl" in the data folder), with its parameters typed
// and in the order given:
//   {"name":"ad_impression","params":{"ad_source":"Simulated","value":0.0123},"time":"2024-05-01T12:00:00.250Z"}
//
// The dependency check runs on a worker thread of its own, as the platform's does, and
// answers Available there; the worker is joined when the service goes, so its continuation
// never outlives the service it talks to. Collection starts on; while it is off, events are
// dropped. Every operation may be called from any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/EventAnalytics.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

class JsonLinesEventAnalytics final : public EventAnalytics {
 public:
  // The time stamp of a line; JsonLinesFile::UtcNow unless a test gives its own.
  using Clock = JsonLinesFile::Clock;

  static constexpr const char* kFileName = "events.jsonl";
  static constexpr const char* kLogName = "EventAnalytics";

  explicit JsonLinesEventAnalytics(std::filesystem::path file, Clock clock = {});
  // Waits for a dependency check still under way.
  ~JsonLinesEventAnalytics() override;
  JsonLinesEventAnalytics(const JsonLinesEventAnalytics&) = delete;
  JsonLinesEventAnalytics& operator=(const JsonLinesEventAnalytics&) = delete;

  // `done` runs on the worker thread, once.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void ObtainDefaultInstance() override;
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;

  bool CollectionEnabled() const;
  bool HasDefaultInstance() const;
  const std::filesystem::path& File() const { return _out.File(); }
  bool IsWriting() const { return _out.IsWriting(); }

 private:
  mutable std::mutex _mutex;  // the switches and the workers (the file locks itself)
  JsonLinesFile _out;
  bool _collectionEnabled = true;
  bool _instanceObtained = false;
  // Each check's worker; joined at destruction (a check takes no time, so they are few).
  std::vector<std::thread> _workers;
};

}  // namespace engine
