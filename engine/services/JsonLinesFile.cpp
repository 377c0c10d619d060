#include "engine/services/JsonLinesFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// True for a missing or empty file and for one whose last byte ends a line.
bool EndsWithLineEnd(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  return !in.get(last) || last == '\n';
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path file, std::string logName, std::string what,
                             Clock clock)
    : _file(std::move(file)),
      _logName(std::move(logName)),
      _what(std::move(what)),
      _clock(clock ? std::move(clock) : Clock(&JsonLinesFile::UtcNow)) {
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  // A line torn by an earlier run (a full disk, a crash mid-write) stays as it is, but this
  // run starts on a line of its own, so its first line is not glued to the torn one.
  const bool tornLine = !EndsWithLineEnd(_file);
  _out.open(_file, std::ios::app);
  if (!_out.is_open()) {
    Log::Error("{}: cannot write {} to {}: {}; reports go to the log only", _logName, _what,
               _file.string(), ec ? ec.message() : std::strerror(errno));
    return;
  }
  if (tornLine) {
    _out << '\n';
    _out.flush();
  }
}

void JsonLinesFile::Write(nlohmann::ordered_json line) {
  std::lock_guard lock(_mutex);
  if (!_out.is_open()) return;
  // The clock runs under the lock, so stamps follow line order, and a custom clock must not call
  // back into this object.
  line["time"] = _clock();
  _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushing first lets a failed write show in the stream state tested next.
  _out.flush();
  if (!_out) {
    Log::Error("{}: writing {} to {} failed; reports go to the log only", _logName, _what,
               _file.string());
    _out.close();
  }
}

bool JsonLinesFile::IsWriting() const {
  std::lock_guard lock(_mutex);
  return _out.is_open();
}

std::string JsonLinesFile::UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Keeps the part within the second: 1714564800250 ms since the epoch gives 250, printed as
  // ".250".
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}

}  // namespace engine
