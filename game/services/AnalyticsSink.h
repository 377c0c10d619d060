// Where the publisher client's reports go. The app picks one at boot (a JSON Lines file in
// the data folder); tests install a recording one; until then reports are only logged.
#pragma once

#include <optional>
#include <string>

#include "game/services/Params.h"

namespace game {

// One report of the publisher client.
struct AnalyticsEvent {
  enum class Kind { LevelStarted, LevelCompleted, Event };

  Kind kind = Kind::Event;
  // "level_started" and "level_completed" for the two level reports, else the event name.
  std::string name;
  int level = 0;
  std::optional<Params> parameters;

  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Fire and forget: a sink that cannot deliver logs the problem and returns.
  virtual void Record(const AnalyticsEvent& event) = 0;
};

// One readable line for the log: `stage_completed level 3 {area: 2, name: "Roller1"}`.
std::string DescribeAnalyticsEvent(const AnalyticsEvent& event);

}  // namespace game
