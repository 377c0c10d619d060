// Who holds the stick in a window where the bot plays: the player's own steering wins. While
// the player drags, holds a movement key or moves a gamepad's stick, the bot lets go; it takes
// the stick back once the player has left the controls alone for `returnAfterSeconds` of real
// time (so a player can help out, or take over for good by playing on).
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace game {

class BotHandover {
 public:
  float returnAfterSeconds = 3.0f;

  // Call each frame after the front-end has filled `input` and before the bot writes:
  // whether the player steers now (the bot must leave the input alone). `realDt`: the last
  // frame's real time.
  bool PlayerSteers(const engine::InputState& input, float realDt);
  // What the bot wrote into the stick this frame (to tell a pad's own stick from it).
  void BotWrote(glm::vec2 stick) { _botStick = stick, _botHolds = true; }

 private:
  bool _botHolds = false;
  glm::vec2 _botStick{0.0f};
  float _sincePlayer = 1e9f;
};

}  // namespace game
