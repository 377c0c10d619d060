// The full-screen fade between levels: a plain image over everything that fades in to cover
// the screen while the next level opens, and out again. At the end of its fade-out it hides
// itself and brings the game panel back, bypassing the panel stack.
#pragma once

#include <functional>
#include <glm/vec4.hpp>

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/Panel.h"

namespace engine {
class Image;
}

namespace game {

class LevelCompleteCard;

class LevelTransitionPanel : public Panel {
 public:
  engine::ObjectRef<engine::Image> fadeImage;
  // The game panel to bring back (the panel manager's gamePanel).
  engine::ObjectRef<Panel> gamePanel;
  // The level-complete card shown over the fade (none: a bare fade).
  engine::ObjectRef<LevelCompleteCard> completeCard;

  void Awake() override;
  void OnEnable() override;

  void FadeIn(float duration, std::function<void()> fadeInCompleted);
  void FadeOut(float duration, std::function<void()> fadeOutCompleted);

  bool IsFading() const { return _fadeTween.IsActive(); }

 private:
  void StartFade(float endAlpha, float duration, std::function<void()> completed);

  engine::Tween _fadeTween;
  glm::vec4 _colorZeroAlpha{0.0f};
  glm::vec4 _colorOneAlpha{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace game
