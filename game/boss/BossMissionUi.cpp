/*
 * Fills one mission's widget; Init stores the target before calling Increase, which prints it
 * after the slash.
 */
#include "game/boss/BossMissionUi.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void BossMissionUi::Init(const std::string& collectedDress, int collectedMaterials, glm::vec4 color,
                         int targetValue) {
  _totalMat = targetValue;
  if (engine::Image* picture = image.Get()) {
    picture->color = color;
    picture->sprite = collectedDress;
  }
  Increase(collectedMaterials);
}

// Takes the new total, not a step: 3 with a target of 10 shows "3/10".
void BossMissionUi::Increase(int collectedMaterials) {
  if (engine::Text* count = text.Get())
    count->text = std::to_string(collectedMaterials) + "/" + std::to_string(_totalMat);
}

}  // namespace game
