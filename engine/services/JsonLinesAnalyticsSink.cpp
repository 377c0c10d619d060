/*
 * Turns each analytics event into one JSON object with its keys in a fixed order and hands it to
 * the shared line writer, which stamps the time and appends it.
 */
#include "engine/services/JsonLinesAnalyticsSink.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, Clock clock,
                                               std::string logName)
    : _out(std::move(file), std::move(logName), "analytics", std::move(clock)) {}

void JsonLinesAnalyticsSink::Record(const AnalyticsEvent& event) {
  // Saves building the object once the file has stopped taking lines; Write tests the same state
  // again under its lock.
  if (!_out.IsWriting()) return;

  nlohmann::ordered_json line;
  line["name"] = event.name;
  line["level"] = event.level;
  auto params = nlohmann::ordered_json::object();
  if (event.parameters) {
    for (const auto& [key, value] : event.parameters->Entries()) {
      // Anything that is not an int is read as a string; std::get would throw on a third kind.
      if (const int* i = std::get_if<int>(&value))
        params[key] = *i;
      else
        params[key] = std::get<std::string>(value);
    }
  }
  line["params"] = std::move(params);
  _out.Write(std::move(line));
}

}  // namespace engine
