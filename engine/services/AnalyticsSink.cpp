/*
 * Builds the log line for an event, with the braced part only when there are parameters to show.
 */
#include "engine/services/AnalyticsSink.h"

#include <fmt/format.h>

namespace engine {

std::string DescribeAnalyticsEvent(const AnalyticsEvent& event) {
  std::string text = fmt::format("{} level {}", event.name, event.level);
  if (event.parameters && !event.parameters->Empty()) {
    text += " {";
    bool first = true;
    for (const auto& [key, value] : event.parameters->Entries()) {
      if (!first) text += ", ";
      first = false;
      // A value that is not an int is text; the quotes tell the text "2" from the number 2.
      if (const int* i = std::get_if<int>(&value))
        text += fmt::format("{}: {}", key, *i);
      else
        text += fmt::format("{}: \"{}\"", key, std::get<std::string>(value));
    }
    text += "}";
  }
  return text;
}

}  // namespace engine
