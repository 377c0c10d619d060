// Boot and level change. At boot it sets the frame pacing and, 0.1 s later, lets the
// level manager choose and open the level; at the exit gate it pays the level reward,
// reports the completion, clears the in-level progress and, behind the transition fade,
// moves on to the next level.
//
// Level change (ChangeNextScene), in order: reward → pools emptied → completion reports →
// Transition panel → in-level progress cleared → fade-in, 1 s of game time (then the
// mission widgets go and the next level is chosen, saved and opened) — and, 1.5 s of real
// time after the fade-in began, the fade-out and the level-start report; at its end the Game
// panel is the top again, with an empty panel stack. Both panels go through UIManager; the
// fades are its transition panel's. Nothing is written to the store before the next level
// is chosen. One level change runs at a time: until the next level is open and its fade-out
// is over, further requests (the gate, the debug key) are ignored, so a reward is never paid
// twice and no level is skipped.
#pragma once

#include "engine/core/SingleInstance.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class GameManager : public engine::Component {
 public:
  static GameManager* Instance() { return _instance.Get(); }

  // Finishes the current level and goes to the next one; ignored (with a log line) while
  // a level change is running.
  static void ChangeNextScene();
  static bool LevelChangeInProgress();
  static void StartLevel();
  // Reports a level start after a level transition, or while the save is a first play.
  static void StartEvent(bool isLevelTransition);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void FadeInCompleted();
  // One part of the level change (the next level open, the fade-out over) is done.
  void LevelChangePartDone();
  engine::Routine Boot();
  engine::Routine StartLevelAfterDelay();
  engine::Routine FadeOutAfterDelay();

  // The level start is reported once both the real-time delay is over and the next level is
  // open (at a slow game speed the fade-in, in game time, ends after the delay): the report
  // carries the level that started.
  void ReportLevelStartWhenReady();

  // Parts of the running level change still to come; 0 when none runs.
  int _levelChangePartsLeft = 0;
  bool _nextLevelOpened = false;
  bool _fadeOutDelayOver = false;

  static inline engine::SingleInstance<GameManager> _instance;
};

}  // namespace game
