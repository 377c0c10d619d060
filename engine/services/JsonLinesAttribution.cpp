#include "engine/services/JsonLinesAttribution.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

JsonLinesAttribution::JsonLinesAttribution(std::filesystem::path file, Clock clock)
    : _clock(clock ? std::move(clock) : Clock(&JsonLinesFile::UtcNow)),
      _out(std::move(file), kLogName, "attribution events") {}

void JsonLinesAttribution::TrackEvent(const std::string& eventToken) {
  nlohmann::ordered_json line;
  line["event_token"] = eventToken;
  std::lock_guard lock(_mutex);
  if (!_out.IsWriting()) return;
  line["time"] = _clock();
  _out.WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool JsonLinesAttribution::IsWriting() const {
  std::lock_guard lock(_mutex);
  return _out.IsWriting();
}

}  // namespace engine
