// An append-only JSON Lines file, the form every local report writer in the data folder
// shares: the folder is created, each line is flushed as it is written, and a file that
// cannot be opened (or stops taking lines) is said once in the log, after which lines are
// dropped. Not thread-safe by itself; owners that are called from several threads lock.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

class JsonLinesFile {
 public:
  // Opens `file` for appending. `logName` starts the log lines ("Tundrel: ..."), `what`
  // names what the file holds in them ("cannot write analytics to ...").
  JsonLinesFile(std::filesystem::path file, std::string logName, std::string what);

  // Appends `line` and a line break; nothing once the file is not writing.
  void WriteLine(const std::string& line);

  const std::filesystem::path& File() const { return _file; }
  bool IsWriting() const { return _out.is_open(); }

  // The time stamp of a line: now, UTC, ISO 8601 with milliseconds.
  static std::string UtcNow();

 private:
  std::filesystem::path _file;
  std::string _logName;
  std::string _what;
  std::ofstream _out;
};

}  // namespace engine
