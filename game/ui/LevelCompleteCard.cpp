/*
 * Runs the card from Show to Hide. Each frame LateUpdate counts the reward up and follows the fade
 * image's alpha: the card stays opaque until that has peaked at 0.99 or more, then copies it, and
 * hides once it falls to 0.01.
 */
#include "game/ui/LevelCompleteCard.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

std::string LevelCompleteCard::Title(int levelNumber) {
  return "LEVEL " + std::to_string(levelNumber) + " COMPLETE";
}

int LevelCompleteCard::CountedAt(int reward, float seconds) {
  if (reward <= 0) return 0;
  const float t = std::clamp(seconds / kCountSeconds, 0.0f, 1.0f);
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad: quick, then settling
  // Halfway through, a reward of 100 shows 75. At the end the reward itself is returned, so float
  // rounding cannot alter a large one.
  return t >= 1.0f ? reward : static_cast<int>(std::floor(static_cast<float>(reward) * eased));
}

void LevelCompleteCard::Show(int levelNumber, int reward) {
  _reward = reward;
  _time = 0.0f;
  // A peak left from the last showing would hide the card at once while the screen is still clear.
  _peak = 0.0f;
  _showing = true;
  if (engine::Text* title = titleText.Get()) title->text = Title(levelNumber);
  if (engine::Text* text = rewardText.Get()) text->text = "+0";
  if (engine::CanvasGroup* g = group.Get()) g->alpha = 1.0f;
  if (engine::GameObject* c = card.Get()) c->SetActive(true);
}

void LevelCompleteCard::Hide() {
  _showing = false;
  if (engine::GameObject* c = card.Get()) c->SetActive(false);
}

void LevelCompleteCard::LateUpdate() {
  if (!_showing) return;
  // Real time: the moment keeps its pace whatever the game's speed.
  _time += engine::Time::UnscaledDeltaTime();
  if (engine::Text* text = rewardText.Get())
    text->text = "+" + std::to_string(CountedAt(_reward, _time));
  const engine::Image* black = fadeImage.Get();
  const float a = black ? black->color.w : 1.0f;
  _peak = std::max(_peak, a);
  if (engine::CanvasGroup* g = group.Get()) g->alpha = _peak >= 0.99f ? a : 1.0f;
  if (_peak >= 0.99f && a <= 0.01f) Hide();
}

}  // namespace game
