#include "game/autoplay/BotHandover.h"

#include <glm/geometric.hpp>

#include "engine/input/InputState.h"
#include "game/autoplay/AutoplayBot.h"

namespace game {

namespace {

bool MovementKeyHeld(const engine::InputState& input) {
  using engine::GamepadButton;
  using engine::Key;
  if (input.KeyHeld(Key::Up) || input.KeyHeld(Key::Down) || input.KeyHeld(Key::Left) ||
      input.KeyHeld(Key::Right))
    return true;
  if (input.LetterKeysMove() && (input.KeyHeld(Key::W) || input.KeyHeld(Key::A) ||
                                 input.KeyHeld(Key::S) || input.KeyHeld(Key::D)))
    return true;
  return input.GamepadButtonHeld(GamepadButton::DPadUp) ||
         input.GamepadButtonHeld(GamepadButton::DPadDown) ||
         input.GamepadButtonHeld(GamepadButton::DPadLeft) ||
         input.GamepadButtonHeld(GamepadButton::DPadRight);
}

}  // namespace

bool BotHandover::PlayerSteers(const engine::InputState& input, float realDt) {
  const glm::vec2 stick = input.GamepadLeftStick();
  // A value the bot did not write is the pad's own; once the bot has let go, its last value
  // may linger on the stick (the player steered by other means) and is no one's.
  const bool notTheBots = glm::length(stick - _botStick) > 1e-4f;
  const bool padMoved = _botHolds ? notTheBots : notTheBots && glm::length(stick) > 0.1f;
  // The bot's own press on a panel's button is not the player's.
  const bool playerPointer =
      input.PointerHeld() && input.PrimaryPointerId() != AutoplayBot::kBotPointer;
  if (playerPointer || MovementKeyHeld(input) || padMoved) {
    _sincePlayer = 0.0f;
    _botHolds = false;
    return true;
  }
  _sincePlayer += realDt;
  if (_sincePlayer < returnAfterSeconds) return true;
  return false;
}

}  // namespace game
