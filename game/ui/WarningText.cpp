/*
 * A message replaces the one on screen and restarts its clearing timer.
 */
#include "game/ui/WarningText.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void WarningText::ShowText(const std::string& message) {
  _lastText = message;
  engine::Text* shown = text.Get();
  if (!shown) return;
  shown->text = message;
  shown->gameObject().SetActive(true);
  // Otherwise the previous message's timer would clear this one too early.
  engine::Tween::KillTarget(*this);
  const engine::ObjectRef<engine::Text> target(shown);
  engine::Tween::DelayedCall(showSeconds, [target] {
    if (engine::Text* t = target.Get()) t->text.clear();
  }).SetTarget(*this);
}

}  // namespace game
