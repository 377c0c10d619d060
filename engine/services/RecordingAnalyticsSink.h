// Analytics for tests: keeps every report in order.
#pragma once

#include <string>
#include <vector>

#include "engine/services/AnalyticsSink.h"

namespace engine {

class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void Record(const AnalyticsEvent& event) override { _events.push_back(event); }

  const std::vector<AnalyticsEvent>& Events() const { return _events; }
  // The names of the reports, in order.
  std::vector<std::string> Names() const;
  void Clear() { _events.clear(); }

 private:
  std::vector<AnalyticsEvent> _events;
};

}  // namespace engine
