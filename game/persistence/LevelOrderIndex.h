// One entry of the level order as it stood at the last save.
#pragma once

#include <string>
#include <utility>

#include "game/persistence/SaveFields.h"

namespace game {

struct LevelOrderIndex {
  int LevelID = 0;
  std::string LevelName;

  LevelOrderIndex() = default;
  LevelOrderIndex(int levelID, std::string levelName)
      : LevelID(levelID), LevelName(std::move(levelName)) {}

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("LevelID", self.LevelID);
    visit("LevelName", self.LevelName);
  }

  bool operator==(const LevelOrderIndex&) const = default;
};

}  // namespace game
