/*
 * Writes one info line per event, worded by DescribeAnalyticsEvent; nothing is stored.
 */
#include "game/services/LogAnalyticsSink.h"

#include "engine/core/Log.h"

namespace game {

void LogAnalyticsSink::Record(const AnalyticsEvent& event) {
  engine::Log::Info("Tundrel: {}", DescribeAnalyticsEvent(event));
}

}  // namespace game
