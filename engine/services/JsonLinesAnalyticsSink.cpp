#include "engine/services/JsonLinesAnalyticsSink.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, Clock clock,
                                               std::string logName)
    : _clock(clock ? std::move(clock) : Clock(&JsonLinesFile::UtcNow)),
      _out(std::move(file), std::move(logName), "analytics") {}

void JsonLinesAnalyticsSink::Record(const AnalyticsEvent& event) {
  if (!_out.IsWriting()) return;

  nlohmann::ordered_json line;
  line["name"] = event.name;
  line["level"] = event.level;
  auto params = nlohmann::ordered_json::object();
  if (event.parameters) {
    for (const auto& [key, value] : event.parameters->Entries()) {
      if (const int* i = std::get_if<int>(&value))
        params[key] = *i;
      else
        params[key] = std::get<std::string>(value);
    }
  }
  line["params"] = std::move(params);
  line["time"] = _clock();
  // Invalid UTF-8 in a name must not throw out of a fire-and-forget call.
  _out.WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
