// The game's log. One spdlog logger ("threadline") writes to the console (and, when the
// front-end asks, a file); tests read the lines back through LogCapture instead of
// scraping stderr.
#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  // The shared logger; created on first use with a console sink.
  static spdlog::logger& Get();

  // Console output off, level debug: test binaries call this once in main().
  static void InitForTests();
  // Console on (stderr) at the given level; `file` adds a file sink when not empty.
  static void InitForApp(spdlog::level::level_enum level, const std::string& file = {});

  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Get().info(f, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Warn(fmt::format_string<Args...> f, Args&&... args) {
    Get().warn(f, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Get().error(f, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Get().debug(f, std::forward<Args>(args)...);
  }
};

// While alive, records every log line (message text only, no prefix) with its level.
// Captures nest: each sees the lines written during its own lifetime.
class LogCapture {
 public:
  struct Line {
    spdlog::level::level_enum level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts() const;
  // True when some line's text equals `text` exactly.
  bool Contains(const std::string& text) const;
  // True when some line's text contains `fragment`.
  bool ContainsFragment(const std::string& fragment) const;
  std::size_t Count(const std::string& text) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> _sink;
};

}  // namespace engine
