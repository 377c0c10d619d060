// STAND-IN for the panel manager's showing of the two level-flow panels (Game and
// Transition) until UIManager serves them: the boot and the level change call it, and it
// passes the calls on to the real GamePanel and LevelTransitionPanel when they are wired.
//
// Without a transition panel (a test world built without one) the fades are timed steps on
// game time, as the panel's fade tween is; without a game panel the flags below stand for
// it. FadeOut keeps the panel's order of completion: callback, game panel on, transition
// panel off, avatar free again.
#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "game/core/MonoSingleton.h"

namespace game {

class GamePanel;
class LevelTransitionPanel;

class LevelFlowUi : public MonoSingleton<LevelFlowUi> {
 public:
  // The values of Panel::Type for the two panels used here.
  enum class PanelType : int { None = 0, Game = 10, Transition = 50 };

  engine::ObjectRef<GamePanel> gamePanel;
  engine::ObjectRef<LevelTransitionPanel> transitionPanel;

  virtual void ShowPanel(PanelType panelType, bool isPopup, bool removePreviousPanels);
  virtual void FadeIn(float duration, std::function<void()> fadeInCompleted);
  virtual void FadeOut(float duration, std::function<void()> fadeOutCompleted);
  virtual void DisableBossMissionLevelTransition();

  PanelType TopPanel() const { return _topPanel; }
  bool GamePanelActive() const;
  bool TransitionPanelActive() const;
  // 0 = clear, 1 = the screen is covered (without a panel it jumps at the end of each fade).
  float FadeAlpha() const;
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
