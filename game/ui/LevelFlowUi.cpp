#include "game/ui/LevelFlowUi.h"

#include "engine/core/Log.h"
#include "game/core/EventBus.h"

namespace game {

void LevelFlowUi::ShowPanel(PanelType panelType, bool isPopup, bool removePreviousPanels) {
  static_cast<void>(isPopup);
  static_cast<void>(removePreviousPanels);
  // A full panel replaces the one on top.
  _topPanel = panelType;
  _gamePanelActive = panelType == PanelType::Game;
  _transitionPanelActive = panelType == PanelType::Transition;
  if (panelType == PanelType::Game) _bossMissionWidgetsHidden = false;
}

void LevelFlowUi::FadeIn(float duration, std::function<void()> fadeInCompleted) {
  _transitionPanelActive = true;
  _fadeAlpha = 0.0f;
  StartRoutine(FadeInRoutine(duration, std::move(fadeInCompleted)));
}

void LevelFlowUi::FadeOut(float duration, std::function<void()> fadeOutCompleted) {
  EventManager::Get<AvatarCanMove>().Execute(false);
  _fadeAlpha = 1.0f;
  StartRoutine(FadeOutRoutine(duration, std::move(fadeOutCompleted)));
}

void LevelFlowUi::DisableBossMissionLevelTransition() {
  _bossMissionWidgetsHidden = true;
}

engine::Routine LevelFlowUi::FadeInRoutine(float duration, std::function<void()> fadeInCompleted) {
  co_await engine::WaitForSeconds(duration);
  _fadeAlpha = 1.0f;
  if (fadeInCompleted) fadeInCompleted();
}

engine::Routine LevelFlowUi::FadeOutRoutine(float duration,
                                            std::function<void()> fadeOutCompleted) {
  co_await engine::WaitForSeconds(duration);
  _fadeAlpha = 0.0f;
  if (fadeOutCompleted) fadeOutCompleted();
  _gamePanelActive = true;
  _transitionPanelActive = false;
  EventManager::Get<AvatarCanMove>().Execute(true);
}

}  // namespace game
