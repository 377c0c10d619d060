/*
 * Copies the names out of the recorded events, so the returned list outlives a later Clear.
 */
#include "engine/services/RecordingAnalyticsSink.h"

namespace engine {

std::vector<std::string> RecordingAnalyticsSink::Names() const {
  std::vector<std::string> names;
  names.reserve(_events.size());
  for (const auto& e : _events) names.push_back(e.name);
  return names;
}

}  // namespace engine
