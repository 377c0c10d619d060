/*
 * Writes the price on a buy button and, when a delayed show is asked for, hides its graphics in
 * Awake and brings them back from a timer.
 */
#include "game/ui/UpgradableObjectButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void UpgradableObjectButton::Awake() {
  if (!delayedShow) return;
  SetShown(false);
  const engine::ObjectRef<UpgradableObjectButton> self(this);
  engine::Tween::DelayedCall(
      showDelay,
      [self] {
        if (UpgradableObjectButton* b = self.Get()) b->SetShown(true);
      },
      false)
      .SetTarget(*this);
}

// Switches the Image and Text components, not the game object, which stays active throughout the
// wait.
void UpgradableObjectButton::SetShown(bool shown) {
  for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true))
    image->SetEnabled(shown);
  for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true))
    text->SetEnabled(shown);
}

void UpgradableObjectButton::SetUpgradeCostText(int cost) {
  if (engine::Text* text = upgradeCostText.Get()) text->text = std::to_string(cost);
}

}  // namespace game
