// Analytics written as JSON Lines: one object per report, appended to a file (normally
// "analytics.jsonl" in the data folder).
//   {"name":"model_unlocked","level":3,"params":{"area":1,"name":"Model2"},"time":"2024-05-01T12:00:00.250Z"}
// "params" keeps the order the keys were set in and is {} for a report without any.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

class JsonLinesAnalyticsSink final : public AnalyticsSink {
 public:
  // The time stamp of a line; UTC, ISO 8601 with milliseconds, unless a test gives its own.
  using Clock = JsonLinesFile::Clock;

  static constexpr const char* kFileName = "analytics.jsonl";

  // Appends to `file`, creating its folder. When the file cannot be opened, says so once in
  // the log (its lines start with `logName`) and drops the reports.
  explicit JsonLinesAnalyticsSink(std::filesystem::path file, Clock clock = {},
                                  std::string logName = "Analytics");

  void Record(const AnalyticsEvent& event) override;

  const std::filesystem::path& File() const { return _out.File(); }
  bool IsWriting() const { return _out.IsWriting(); }

  static std::string UtcNow() { return JsonLinesFile::UtcNow(); }

 private:
  JsonLinesFile _out;
};

}  // namespace engine
