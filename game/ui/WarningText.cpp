#include "game/ui/WarningText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace game {

void WarningText::Start() {
  SetScale(0.0f);
}

void WarningText::SetScale(float scale) {
  transform().SetLocalScale(glm::vec3(scale));
}

void WarningText::SetTextAlpha(float alpha) {
  if (engine::Text* text = warningText.Get()) text->color.w = alpha;
}

void WarningText::SetWarningText(const std::string& text) {
  if (engine::Text* t = warningText.Get()) t->text = text;
}

void WarningText::ShowText(const std::string& text) {
  SetWarningText(text);
  ShowWarningText(-1.0f);
}

void WarningText::ShowWarningText(float fadeDuration) {
  if (_isActive) return;
  _isActive = true;
  _warningTextShowSequence.Kill();
  SetTextAlpha(1.0f);
  SetScale(0.0f);

  engine::Tween popOut = engine::DOScale(transform(), 1.0f, popOutDuration).SetEase(popOutEase);
  engine::Sequence sequence = engine::Sequence::Create();
  sequence.Append(popOut);
  if (autoHideActive) {
    engine::Text* text = warningText.Get();
    if (text) {
      engine::ObjectRef<engine::Text> ref = text;
      engine::Tween fade =
          engine::Tween::ToAlpha([ref] { return ref.Get() ? ref.Get()->color : glm::vec4(0.0f); },
                                 [ref](glm::vec4 c) {
                                   if (engine::Text* t = ref.Get()) t->color = c;
                                 },
                                 0.0f, fadeDuration < 0.0f ? fadeOutDuration : fadeDuration)
              .SetEase(fadeOutEase)
              .SetTarget(*text);
      sequence.Append(fade);
    } else {
      sequence.AppendInterval(fadeDuration < 0.0f ? fadeOutDuration : fadeDuration);
    }
    sequence.SetTarget(transform());
    sequence.OnComplete([this] {
      SetScale(0.0f);
      _isActive = false;
    });
  } else {
    sequence.SetTarget(transform());
    sequence.OnComplete([this] {
      if (!animateAfterPopOut) return;
      _animationTweenAfterPopOut.Kill();
      _animationTweenAfterPopOut = engine::DOScale(transform(), 1.1f, 0.5f)
                                       .SetEase(engine::Ease::InOutSine)
                                       .SetLoops(-1, engine::LoopType::Yoyo);
    });
  }
  _warningTextShowSequence = sequence;
}

void WarningText::HideWarningText() {
  if (!_isActive) return;
  _warningTextShowSequence.Kill();
  _animationTweenAfterPopOut.Kill();
  SetScale(0.0f);
  _isActive = false;
}

}  // namespace game
