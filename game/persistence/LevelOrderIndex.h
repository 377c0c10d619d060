// One entry of a level order: the level's identity and a name for people. Both the
// configured order of the level manager and the order kept in the save use it; only the
// identity counts when two orders are compared.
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

  friend bool operator==(const LevelOrderIndex&, const LevelOrderIndex&) = default;
};

}  // namespace game
