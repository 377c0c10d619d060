// A short message that pops up by scaling its own object from 0 to 1 and, by default, fades
// out and hides itself again. Used by the HUD and the upgrade and offer panels.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

namespace game {

class WarningText : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> warningText;
  engine::Ease popOutEase = engine::Ease::OutBounce;
  float popOutDuration = 0.5f;
  engine::Ease fadeOutEase = engine::Ease::InOutSine;
  float fadeOutDuration = 1.5f;
  bool autoHideActive = true;
  bool animateAfterPopOut = false;

  void Start() override;

  void SetWarningText(const std::string& text);
  // Pops the text out; a negative fade duration uses the component's own. Ignored while a
  // showing is up.
  void ShowWarningText(float fadeOutDuration);
  void HideWarningText();
  // Sets the text and shows it with the default fade: what the panels call.
  void ShowText(const std::string& text);

  bool IsActive() const { return _isActive; }

 private:
  void SetScale(float scale);
  void SetTextAlpha(float alpha);

  bool _isActive = false;
  engine::Sequence _warningTextShowSequence;
  engine::Tween _animationTweenAfterPopOut;
};

}  // namespace game
