// The level and area every floor event is reported with: the saved levelCounter and the
// current stage (stageCounter).
#pragma once

namespace game {

struct FloorReport {
  static int Level();
  static int Area();
};

}  // namespace game
