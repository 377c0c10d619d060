/*
 * Switches between the game panel and the transition panel and runs the fades that cover a level
 * change. Each call updates local flags and, where the real panel is wired, drives that too; the
 * queries prefer the real object and fall back on the flags. A fade goes to the transition panel
 * if there is one, otherwise to a routine that waits out the duration and then sets the end state.
 */
#include "game/ui/LevelFlowUi.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/EventBus.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelTransitionPanel.h"

namespace game {

void LevelFlowUi::ShowPanel(PanelType panelType, bool isPopup, bool removePreviousPanels) {
  static_cast<void>(isPopup);
  static_cast<void>(removePreviousPanels);
  // A full panel replaces the one on top.
  _topPanel = panelType;
  // Each flag is true only for its own type, so showing None turns both panels off.
  _gamePanelActive = panelType == PanelType::Game;
  _transitionPanelActive = panelType == PanelType::Transition;
  // Showing the game panel again brings the boss mission widgets' flag back to visible; showing
  // the transition panel leaves it alone.
  if (panelType == PanelType::Game) _bossMissionWidgetsHidden = false;
  if (GamePanel* game = gamePanel.Get()) game->gameObject().SetActive(_gamePanelActive);
  if (LevelTransitionPanel* transition = transitionPanel.Get())
    transition->gameObject().SetActive(_transitionPanelActive);
}

bool LevelFlowUi::GamePanelActive() const {
  const GamePanel* game = gamePanel.Get();
  // The object itself is asked first, because LevelTransitionPanel switches both panels at the end
  // of its fade-out without going through ShowPanel.
  return game ? game->gameObject().ActiveSelf() : _gamePanelActive;
}

bool LevelFlowUi::TransitionPanelActive() const {
  const LevelTransitionPanel* transition = transitionPanel.Get();
  return transition ? transition->gameObject().ActiveSelf() : _transitionPanelActive;
}

float LevelFlowUi::FadeAlpha() const {
  const LevelTransitionPanel* transition = transitionPanel.Get();
  if (!transition) return _fadeAlpha;
  const engine::Image* image = transition->fadeImage.Get();
  // The image's live alpha: halfway through a fade it reads 0.5. A hidden panel or a missing image
  // counts as clear, 0.
  return transition->gameObject().ActiveSelf() && image ? image->color.w : 0.0f;
}

void LevelFlowUi::FadeIn(float duration, std::function<void()> fadeInCompleted) {
  _transitionPanelActive = true;
  // Set before either path starts, so without a panel FadeAlpha reads 0 for the whole wait and 1
  // only after it.
  _fadeAlpha = 0.0f;
  if (LevelTransitionPanel* transition = transitionPanel.Get()) {
    transition->FadeIn(duration, std::move(fadeInCompleted));
    return;
  }
  StartRoutine(FadeInRoutine(duration, std::move(fadeInCompleted)));
}

void LevelFlowUi::FadeOut(float duration, std::function<void()> fadeOutCompleted) {
  _fadeAlpha = 1.0f;
  if (LevelTransitionPanel* transition = transitionPanel.Get()) {
    // The panel locks and frees the avatar and brings the game panel back itself.
    engine::ObjectRef<LevelFlowUi> self = this;
    // The caller's callback runs first and may do away with this object, so the callback holds a
    // reference and looks it up again before touching the flags.
    transition->FadeOut(duration, [self, completed = std::move(fadeOutCompleted)] {
      if (completed) completed();
      if (LevelFlowUi* ui = self.Get()) {
        ui->_fadeAlpha = 0.0f;
        ui->_gamePanelActive = true;
        ui->_transitionPanelActive = false;
      }
    });
    return;
  }
  // Only the path without a panel locks the avatar here; FadeOutRoutine frees it as its last step.
  EventManager::Get<AvatarCanMove>().Execute(false);
  StartRoutine(FadeOutRoutine(duration, std::move(fadeOutCompleted)));
}

void LevelFlowUi::DisableBossMissionLevelTransition() {
  _bossMissionWidgetsHidden = true;
  if (GamePanel* game = gamePanel.Get()) game->DisableBossMissionLevelTransition();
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
  // The callback sees the screen already clear but the game panel's flag not yet set by this
  // routine, and the avatar still locked.
  if (fadeOutCompleted) fadeOutCompleted();
  _gamePanelActive = true;
  _transitionPanelActive = false;
  EventManager::Get<AvatarCanMove>().Execute(true);
}

}  // namespace game
