// The publisher's analytics client: level reports and named game events. Every call is fire
// and forget: it is logged ("Tundrel: level_started level 3") and goes to the analytics
// service of the running world (engine::Services).
#pragma once

#include <optional>
#include <string_view>

#include "game/services/Params.h"

namespace game {

class Tundrel {
 public:
  // `level` is the saved levelCounter; the game passes no parameters with these two.
  static void LevelStarted(int level, std::optional<Params> parameters = std::nullopt);
  static void LevelCompleted(int level, std::optional<Params> parameters = std::nullopt);
  static void Event(std::string_view type, int level,
                    std::optional<Params> parameters = std::nullopt);

  static constexpr const char* kLevelStartedName = "level_started";
  static constexpr const char* kLevelCompletedName = "level_completed";
  // The name the client's log lines start with.
  static constexpr const char* kLogName = "Tundrel";
};

}  // namespace game
