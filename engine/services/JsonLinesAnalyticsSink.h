// Analytics written as JSON Lines: one object per report, appended to a file (normally
// "analytics.jsonl" in the data folder).
//   {"name":"model_unlocked","level":3,"params":{"area":1,"name":"Model2"},"time":"2024-05-01T12:00:00.250Z"}
// "params" keeps the order the keys were set in and is {} for a report without any.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/services/AnalyticsSink.h"

namespace engine {

class JsonLinesAnalyticsSink final : public AnalyticsSink {
 public:
  // The time stamp of a line; UTC, ISO 8601 with milliseconds, unless a test gives its own.
  using Clock = std::function<std::string()>;

  static constexpr const char* kFileName = "analytics.jsonl";

  // Appends to `file`, creating its folder. When the file cannot be opened, says so once in
  // the log (its lines start with `logName`) and drops the reports.
  explicit JsonLinesAnalyticsSink(std::filesystem::path file, Clock clock = {},
                                  std::string logName = "Analytics");

  void Record(const AnalyticsEvent& event) override;

  const std::filesystem::path& File() const { return _file; }
  bool IsWriting() const { return _out.is_open(); }

  static std::string UtcNow();

 private:
  std::filesystem::path _file;
  Clock _clock;
  std::string _logName;
  std::ofstream _out;
};

}  // namespace engine
