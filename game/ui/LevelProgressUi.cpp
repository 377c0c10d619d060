/*
 * Writes the badge's two texts and sizes its bar from the numbers passed to Show, skipping
 * whichever widget is not wired.
 */
#include "game/ui/LevelProgressUi.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

std::string LevelProgressUi::LevelLabel(int levelNumber) {
  return "LEVEL " + std::to_string(levelNumber);
}

std::string LevelProgressUi::CountLabel(int opened, int total) {
  return std::to_string(opened) + "/" + std::to_string(total);
}

void LevelProgressUi::Show(int levelNumber, int opened, int total) {
  if (engine::Text* text = levelText.Get()) text->text = LevelLabel(levelNumber);
  if (engine::Text* text = countText.Get()) text->text = CountLabel(opened, total);
  // 3 of 8 puts the right anchor at 0.375; a total of 0 gives an empty bar instead of a division
  // by zero.
  if (engine::RectTransform* bar = fill.Get())
    bar->anchorMax.x =
        total > 0 ? std::clamp(static_cast<float>(opened) / static_cast<float>(total), 0.0f, 1.0f)
                  : 0.0f;
}

}  // namespace game
