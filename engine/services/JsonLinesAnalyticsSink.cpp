#include "engine/services/JsonLinesAnalyticsSink.h"

#include <fmt/format.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, Clock clock,
                                               std::string logName)
    : _file(std::move(file)),
      _clock(clock ? std::move(clock) : Clock(&UtcNow)),
      _logName(std::move(logName)) {
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  _out.open(_file, std::ios::app);
  if (!_out.is_open()) {
    Log::Error("{}: cannot write analytics to {}: {}; reports go to the log only", _logName,
               _file.string(), ec ? ec.message() : std::strerror(errno));
  }
}

void JsonLinesAnalyticsSink::Record(const AnalyticsEvent& event) {
  if (!_out.is_open()) return;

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
  _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  _out.flush();
  if (!_out) {
    Log::Error("{}: writing analytics to {} failed; reports go to the log only", _logName,
               _file.string());
    _out.close();
  }
}

std::string JsonLinesAnalyticsSink::UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}

}  // namespace engine
