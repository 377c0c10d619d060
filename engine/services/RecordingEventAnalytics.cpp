/*
 * Keeps a log of calls, a list of accepted events and a queue of unanswered dependency checks,
 * guarded by one mutex. A check is either answered within its own call or parked until
 * AnswerDependencyCheck drains the queue. Continuations run with the mutex released, because it is
 * not recursive and they may call back in.
 */
#include "engine/services/RecordingEventAnalytics.h"

#include <utility>

namespace engine {

void RecordingEventAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
  DependencyStatus answer;
  {
    std::lock_guard lock(_mutex);
    _calls.push_back("CheckAndFixDependenciesAsync");
    if (!answerAtOnce) {
      _waiting.push_back(std::move(done));
      return;
    }
    answer = status;
  }
  // Outside the lock: the continuation talks to this service.
  if (done) done(answer);
}

void RecordingEventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(_mutex);
  _calls.push_back(enabled ? "SetAnalyticsCollectionEnabled true"
                           : "SetAnalyticsCollectionEnabled false");
  _collectionEnabled = enabled;
}

void RecordingEventAnalytics::ObtainDefaultInstance() {
  std::lock_guard lock(_mutex);
  _calls.push_back("ObtainDefaultInstance");
}

void RecordingEventAnalytics::LogEvent(const std::string& name,
                                       const std::vector<EventParameter>& parameters) {
  std::lock_guard lock(_mutex);
  // Logged even while collection is off: LogEvent("a") then adds "LogEvent a" to the calls and
  // nothing to the events.
  _calls.push_back("LogEvent " + name);
  if (_collectionEnabled) _events.push_back({name, parameters});
}

int RecordingEventAnalytics::AnswerDependencyCheck() {
  std::vector<std::function<void(DependencyStatus)>> waiting;
  DependencyStatus answer;
  {
    std::lock_guard lock(_mutex);
    // Empties the queue in one step, so no check is answered twice and one parked by a
    // continuation waits for the next round instead of growing the vector being looped over.
    waiting = std::exchange(_waiting, {});
    answer = status;
  }
  for (auto& done : waiting)
    if (done) done(answer);
  // Counts checks made with an empty callback too.
  return static_cast<int>(waiting.size());
}

std::vector<std::string> RecordingEventAnalytics::Calls() const {
  std::lock_guard lock(_mutex);
  return _calls;
}

std::vector<RecordingEventAnalytics::Event> RecordingEventAnalytics::Events() const {
  std::lock_guard lock(_mutex);
  return _events;
}

std::vector<std::string> RecordingEventAnalytics::Names() const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> names;
  names.reserve(_events.size());
  for (const Event& e : _events) names.push_back(e.name);
  return names;
}

// Parked checks and the collection switch survive, so a check made before Clear can still be
// answered.
void RecordingEventAnalytics::Clear() {
  std::lock_guard lock(_mutex);
  _calls.clear();
  _events.clear();
}

}  // namespace engine
