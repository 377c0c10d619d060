// STAND-IN, to be replaced by the real panels: the few panel calls the boot and the level
// change make — UIManager::ShowPanel(Game / Transition), LevelTransitionPanel::FadeIn /
// FadeOut and GamePanel::DisableBossMissionLevelTransition — until the panel manager and
// the HUD exist. When they land, GameManager calls them instead and this file goes.
//
// The fades are timed steps on game time, as the transition panel's fade tween is (so they
// speed up with the game speed); nothing is drawn. FadeOut keeps the panel's order of
// completion: callback, game panel on, transition panel off, avatar free again.
#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "game/core/MonoSingleton.h"

namespace game {

class LevelFlowUi : public MonoSingleton<LevelFlowUi> {
 public:
  // The values of Panel::Type for the two panels used here.
  enum class PanelType : int { None = 0, Game = 10, Transition = 50 };

  virtual void ShowPanel(PanelType panelType, bool isPopup, bool removePreviousPanels);
  virtual void FadeIn(float duration, std::function<void()> fadeInCompleted);
  virtual void FadeOut(float duration, std::function<void()> fadeOutCompleted);
  virtual void DisableBossMissionLevelTransition();

  PanelType TopPanel() const { return _topPanel; }
  bool GamePanelActive() const { return _gamePanelActive; }
  bool TransitionPanelActive() const { return _transitionPanelActive; }
  // 0 = clear, 1 = the screen is covered; it jumps at the end of each fade.
  float FadeAlpha() const { return _fadeAlpha; }
  bool BossMissionWidgetsHidden() const { return _bossMissionWidgetsHidden; }

 private:
  engine::Routine FadeInRoutine(float duration, std::function<void()> fadeInCompleted);
  engine::Routine FadeOutRoutine(float duration, std::function<void()> fadeOutCompleted);

  PanelType _topPanel = PanelType::None;
  bool _gamePanelActive = false;
  bool _transitionPanelActive = false;
  bool _bossMissionWidgetsHidden = false;
  float _fadeAlpha = 0.0f;
};

}  // namespace game
