// An append-only JSON Lines file, the form every local report writer in the data folder
// shares: the folder is created, each line gets its time stamp as its last key and is
// flushed as it is written, a run starts on a fresh line (after a line an earlier run tore),
// and a file that cannot be opened (or stops taking lines) is said once in the log, after
// which lines are dropped. Lines may be written from any thread.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class JsonLinesFile {
 public:
  // The time stamp of a line; UtcNow unless a test gives its own.
  using Clock = std::function<std::string()>;

  // Opens `file` for appending. `logName` starts the log lines ("Tundrel: ..."), `what`
  // names what the file holds in them ("cannot write analytics to ...").
  JsonLinesFile(std::filesystem::path file, std::string logName, std::string what,
                Clock clock = {});

  // Adds "time" to `line` and appends it; nothing once the file is not writing. Text that
  // is not valid UTF-8 is replaced, never thrown out of a fire-and-forget report.
  void Write(nlohmann::ordered_json line);

  const std::filesystem::path& File() const { return _file; }
  bool IsWriting() const;

  // The time stamp of a line: now, UTC, ISO 8601 with milliseconds.
  static std::string UtcNow();

 private:
  std::filesystem::path _file;
  std::string _logName;
  std::string _what;
  Clock _clock;
  mutable std::mutex _mutex;
  std::ofstream _out;
};

}  // namespace engine
