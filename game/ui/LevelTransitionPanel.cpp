/*
 * Fades one image between clear and opaque and runs a callback at the end. FadeIn and FadeOut put
 * the image at its starting alpha and leave the tween to StartFade, which keeps it in _fadeTween
 * so that enabling the panel can kill a leftover one. FadeOut also locks the avatar for the length
 * of the fade and swaps the panels at its end.
 */
#include "game/ui/LevelTransitionPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/EventBus.h"

namespace game {

void LevelTransitionPanel::Awake() {
  Panel::Awake();
  if (const engine::Image* image = fadeImage.Get()) {
    // Both ends keep the image's own red, green and blue and differ only in alpha, so the tint set
    // on the image survives each fade. Without an image the defaults stay.
    _colorZeroAlpha = _colorOneAlpha = image->color;
    _colorZeroAlpha.w = 0.0f;
    _colorOneAlpha.w = 1.0f;
  }
}

void LevelTransitionPanel::OnEnable() {
  Panel::OnEnable();
  _fadeTween.Kill();
}

void LevelTransitionPanel::StartFade(float endAlpha, float duration,
                                     std::function<void()> completed) {
  engine::Image* image = fadeImage.Get();
  if (!image) {
    // Nothing to fade (a panel built without its image): the steps after it still run, after
    // the same game time the fade would take.
    _fadeTween = engine::Tween::DelayedCall(duration, std::move(completed), false).SetTarget(*this);
    return;
  }
  // The tween's callbacks hold a reference instead of a pointer, since the image may be gone
  // before the fade ends.
  engine::ObjectRef<engine::Image> ref = image;
  _fadeTween =
      engine::Tween::ToAlpha([ref] { return ref.Get() ? ref.Get()->color : glm::vec4(0.0f); },
                             [ref](glm::vec4 c) {
                               if (engine::Image* i = ref.Get()) i->color = c;
                             },
                             endAlpha, duration)
          .SetEase(engine::Ease::InOutSine)
          .SetTarget(*image)
          .OnComplete(std::move(completed));
}

void LevelTransitionPanel::FadeIn(float duration, std::function<void()> fadeInCompleted) {
  // Comes before StartFade: OnEnable kills _fadeTween, and would end the new fade if the panel
  // were switched on after it.
  gameObject().SetActive(true);
  if (engine::Image* image = fadeImage.Get()) image->color = _colorZeroAlpha;
  StartFade(1.0f, duration, std::move(fadeInCompleted));
}

void LevelTransitionPanel::FadeOut(float duration, std::function<void()> fadeOutCompleted) {
  EventManager::Get<AvatarCanMove>().Execute(false);
  if (engine::Image* image = fadeImage.Get()) image->color = _colorOneAlpha;
  engine::ObjectRef<LevelTransitionPanel> self = this;
  StartFade(0.0f, duration, [self, completed = std::move(fadeOutCompleted)] {
    if (completed) completed();
    // Looked up only after the callback, which may have removed the panel.
    LevelTransitionPanel* panel = self.Get();
    if (!panel) return;
    // The game panel comes on before this one goes off, so there is no moment with neither shown.
    if (Panel* game = panel->gamePanel.Get()) game->gameObject().SetActive(true);
    panel->gameObject().SetActive(false);
    EventManager::Get<AvatarCanMove>().Execute(true);
  });
}

}  // namespace game
