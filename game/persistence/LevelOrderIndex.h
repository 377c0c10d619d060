// One entry of the level order as it stood at the last save.
#pragma once

#include <string>
#include <utility>

namespace game {

struct LevelOrderIndex {
  int LevelID = 0;
  std::string LevelName;

  LevelOrderIndex() = default;
  LevelOrderIndex(int levelID, std::string levelName)
      : LevelID(levelID), LevelName(std::move(levelName)) {}

  bool operator==(const LevelOrderIndex&) const = default;
};

}  // namespace game
