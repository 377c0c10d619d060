// The level-complete moment: a card over the screen as the level ends, "LEVEL N COMPLETE" and
// the reward counting up. It stands on the level transition's canvas: it shows as the fade
// begins, stays fully visible while the screen darkens behind it and the next level is built,
// and fades away with the black when the new level shows.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelCompleteCard : public engine::Component {
 public:
  // Real seconds the reward takes to count up.
  static constexpr float kCountSeconds = 1.0f;

  engine::ObjectRef<engine::GameObject> card;
  engine::ObjectRef<engine::CanvasGroup> group;
  engine::ObjectRef<engine::Text> titleText;
  engine::ObjectRef<engine::Text> rewardText;
  // The transition's black: once it has covered the screen, the card fades as it does.
  engine::ObjectRef<engine::Image> fadeImage;

  static std::string Title(int levelNumber);
  // The figure shown `seconds` into the count (eased out, whole coins, the full reward at
  // the end).
  static int CountedAt(int reward, float seconds);

  // `levelNumber` counts from 1.
  void Show(int levelNumber, int reward);
  void Hide();
  bool Showing() const { return _showing; }

  void LateUpdate() override;

 private:
  int _reward = 0;
  float _time = 0.0f;
  float _peak = 0.0f;
  bool _showing = false;
};

}  // namespace game
