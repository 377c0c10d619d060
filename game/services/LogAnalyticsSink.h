// Analytics that only writes each report to the log: the client's stand-in when no other
// sink is configured.
#pragma once

#include "game/services/AnalyticsSink.h"

namespace game {

class LogAnalyticsSink final : public AnalyticsSink {
 public:
  void Record(const AnalyticsEvent& event) override;
};

}  // namespace game
