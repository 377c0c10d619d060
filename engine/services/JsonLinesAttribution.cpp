/*
 * Wraps each token in a one-key JSON object and passes it to the line writer, which adds the time
 * and locks.
 */
#include "engine/services/JsonLinesAttribution.h"

#include <utility>

namespace engine {

JsonLinesAttribution::JsonLinesAttribution(std::filesystem::path file, Clock clock)
    : _out(std::move(file), kLogName, "attribution events", std::move(clock)) {}

void JsonLinesAttribution::TrackEvent(const std::string& eventToken) {
  nlohmann::ordered_json line;
  line["event_token"] = eventToken;
  _out.Write(std::move(line));
}

}  // namespace engine
