// The publisher's analytics client: level reports and named game events. Every call is
// fire and forget and goes to the configured sink (see AnalyticsSink); with none set,
// the reports are logged.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/services/AnalyticsSink.h"
#include "game/services/Params.h"

namespace game {

class Tundrel {
 public:
  // `level` is the saved levelCounter; the game passes no parameters with these two.
  static void LevelStarted(int level, std::optional<Params> parameters = std::nullopt);
  static void LevelCompleted(int level, std::optional<Params> parameters = std::nullopt);
  static void Event(std::string_view type, int level,
                    std::optional<Params> parameters = std::nullopt);

  // Installs the sink every later report goes to and returns the one it replaces.
  // nullptr goes back to logging only.
  static std::shared_ptr<AnalyticsSink> SetSink(std::shared_ptr<AnalyticsSink> sink);
  static AnalyticsSink& Sink();

  static constexpr const char* kLevelStartedName = "level_started";
  static constexpr const char* kLevelCompletedName = "level_completed";
};

// Installs a sink for the lifetime of this object and puts the previous one back after.
class ScopedAnalyticsSink {
 public:
  explicit ScopedAnalyticsSink(std::shared_ptr<AnalyticsSink> sink)
      : _previous(Tundrel::SetSink(std::move(sink))) {}
  ~ScopedAnalyticsSink() { Tundrel::SetSink(std::move(_previous)); }
  ScopedAnalyticsSink(const ScopedAnalyticsSink&) = delete;
  ScopedAnalyticsSink& operator=(const ScopedAnalyticsSink&) = delete;

 private:
  std::shared_ptr<AnalyticsSink> _previous;
};

}  // namespace game
