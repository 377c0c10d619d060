// Opens a level in stages: each stage reveals an area (its pads and machines) and removes
// the blocker in front of it. STAND-IN until the stages land: it keeps the count of open
// stages so the pads and the tutorial can already ask it to open the next one.
#pragma once

#include "game/core/MonoSingleton.h"

namespace game {

class StageManager : public MonoSingleton<StageManager> {
 public:
  // Opens the next stage (STAND-IN: only counts it).
  void NextStage() { ++stageIndex; }
  // Opens the first `stageIndex` stages at level load, without camera moves or saving.
  void LoadStage() {}

  int stageIndex = 0;
};

}  // namespace game
