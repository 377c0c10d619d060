#include "game/autoplay/BotStyle.h"

namespace game {

BotStyle BotStyle::Expert() {
  return BotStyle{};
}

BotStyle BotStyle::Novice() {
  BotStyle s;
  s.name = "novice";
  // A few hundred milliseconds to take in what changed and decide; longer for a pop-up, whose
  // text is read before a button is pressed.
  s.reactionMin = 0.3f;
  s.reactionMax = 0.8f;
  s.popupPauseMin = 1.0f;
  s.popupPauseMax = 2.0f;
  s.lookAhead = false;
  s.batching = false;
  // About fifteen degrees either way, a slow sway: a thumb on a joystick, not a ruler.
  s.wanderAngle = 0.26f;
  s.wanderRate = 0.35f;
  return s;
}

std::optional<BotStyle> BotStyle::Named(std::string_view name) {
  if (name == "expert") return Expert();
  if (name == "novice") return Novice();
  return std::nullopt;
}

}  // namespace game
