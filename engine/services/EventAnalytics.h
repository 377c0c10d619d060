// The analytics service the ad revenue goes to (beside the publisher's own client): it
// checks its dependencies once (asynchronously; the answer may come on another thread),
// collects when enabled, and logs named events with typed parameters. Local runs append
// JSON lines to a file in the data folder; tests record.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The service's answer to its dependency check; 0 is "available".
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableOther
};

struct EventParameter {
  std::string name;
  std::variant<std::string, double, long long> value;
  bool operator==(const EventParameter&) const = default;
};

class EventAnalytics {
 public:
  virtual ~EventAnalytics() = default;
  // `done` may run on another thread; it must only talk to this service.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  // Both may be called from any thread.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // Obtains the default instance; events logged before it are still kept.
  virtual void ObtainDefaultInstance() = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
};

// The stand-in: dependencies available at once, events dropped.
class NullEventAnalytics final : public EventAnalytics {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    if (done) done(DependencyStatus::Available);
  }
  void SetAnalyticsCollectionEnabled(bool) override {}
  void ObtainDefaultInstance() override {}
  void LogEvent(const std::string&, const std::vector<EventParameter>&) override {}
};

}  // namespace engine
