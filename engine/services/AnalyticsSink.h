// The analytics service: where a client's reports go. Local runs append them to a JSON
// Lines file in the data folder; tests record them; with none installed they are dropped
// (the client that sends them logs each one, so a run still shows them).
#pragma once

#include <optional>
#include <string>

#include "engine/services/AnalyticsParams.h"

namespace engine {

// One report: its name, the level it belongs to and its parameters in the order set.
struct AnalyticsEvent {
  std::string name;
  int level = 0;
  std::optional<AnalyticsParams> parameters;

  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Fire and forget: a sink that cannot deliver logs the problem and returns.
  virtual void Record(const AnalyticsEvent& event) = 0;
};

// The stand-in when no sink is installed.
class NullAnalyticsSink final : public AnalyticsSink {
 public:
  void Record(const AnalyticsEvent&) override {}
};

// One readable line for the log: `stage_completed level 3 {area: 2, name: "Roller1"}`.
std::string DescribeAnalyticsEvent(const AnalyticsEvent& event);

}  // namespace engine
