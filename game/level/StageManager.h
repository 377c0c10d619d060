// Opens a level in stages. Stage k (counted from 0) reveals area k — its pads, machines and
// rooms — and removes blocker k, the barrier in front of it. The number of open stages is
// the level's saved stageCounter, so a reload opens the same areas again (without the
// camera moves).
#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class GameObject;
}

namespace game {

class OpenArea;

class StageManager : public MonoSingleton<StageManager> {
 public:
  // The areas revealed by stages 1, 2 … in order, and the blockers removed by the same
  // stages; both lists are equally long.
  std::vector<engine::ObjectRef<OpenArea>> areaOpen;
  std::vector<engine::ObjectRef<engine::GameObject>> areaClose;
  // Stages open so far.
  int stageIndex = 0;

  // Opens the first `stageIndex` stages: areas on, blockers off. No camera move, no save.
  void LoadStage();
  // Opens the next stage with its camera move and saves the count; past the last stage it
  // only counts.
  void NextStage();
  // Opens every stage at once, without camera moves, and saves the count: for runs that go
  // straight to a level's exit (the headless level changes).
  void OpenAllStages();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // A machine's pad paid after the tutorial opens the next stage.
  void OnSewingMachinePadPaid(bool tutorialPassed);
  // The floor changed under the navigation mesh: a removed blocker must leave no hole.
  static void RebakeNavigation();
};

}  // namespace game
