// Event analytics for tests: keeps every call and every collected event in order. The
// dependency check answers `status` at once on the caller's thread, or, with `answerAtOnce`
// off, when the test calls AnswerDependencyCheck. Like the real service, events logged
// while collection is off are dropped (collection starts on).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/EventAnalytics.h"

namespace engine {

class RecordingEventAnalytics final : public EventAnalytics {
 public:
  struct Event {
    std::string name;
    std::vector<EventParameter> parameters;
    bool operator==(const Event&) const = default;
  };

  DependencyStatus status = DependencyStatus::Available;
  bool answerAtOnce = true;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void ObtainDefaultInstance() override;
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;

  // Answers the checks waiting for an answer with `status`; returns how many there were.
  int AnswerDependencyCheck();

  // "CheckAndFixDependenciesAsync", "SetAnalyticsCollectionEnabled true",
  // "ObtainDefaultInstance", "LogEvent ad_impression" ... in call order.
  std::vector<std::string> Calls() const;
  std::vector<Event> Events() const;
  std::vector<std::string> Names() const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  bool _collectionEnabled = true;
  std::vector<std::string> _calls;
  std::vector<Event> _events;
  std::vector<std::function<void(DependencyStatus)>> _waiting;
};

}  // namespace engine
