// The window's autoplay: the player's own steering takes the stick from the bot, and the bot
// takes it back only after the player has left the controls alone for a while.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputState.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotHandover.h"

using game::BotHandover;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(BotHandover, ThePlayersSteeringWinsAndTheBotComesBackAfterAPause) {
  const struct {
    const char* what;
    std::function<void(engine::InputState&)> steer, stop;
  } ways[] = {
      {"a drag",
       [](engine::InputState& in) {
         in.PointerDown(engine::InputState::kMousePointerId, {5, 5});
       },
       [](engine::InputState& in) {
         in.PointerUp(engine::InputState::kMousePointerId, {5, 5});
       }},
      {"an arrow key", [](engine::InputState& in) { in.KeyDown(engine::Key::Left); },
       [](engine::InputState& in) { in.KeyUp(engine::Key::Left); }},
      {"the pad's own stick",
       [](engine::InputState& in) {
         in.SetGamepadLeftStick({0.0f, 0.8f});
       },
       [](engine::InputState& in) {
         in.SetGamepadLeftStick({0.0f, 0.0f});
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    BotHandover hands;
    engine::InputState input;
    input.SetGamepadConnected(true);
    // The bot holds the stick: nobody else steers.
    ASSERT_FALSE(hands.PlayerSteers(input, kFrame));
    input.SetGamepadLeftStick({0.3f, -0.2f});
    hands.BotWrote({0.3f, -0.2f});
    EXPECT_FALSE(hands.PlayerSteers(input, kFrame));

    way.steer(input);
    EXPECT_TRUE(hands.PlayerSteers(input, kFrame));
    // Held on for two seconds: still the player's.
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(hands.PlayerSteers(input, kFrame));
    way.stop(input);
    // Let go: the bot waits out the pause, then takes over.
    int frames = 0;
    while (hands.PlayerSteers(input, kFrame) && frames < 600) ++frames;
    EXPECT_NEAR(frames, hands.returnAfterSeconds * 60.0f, 2.0f);
  }
}

TEST(BotHandover, TheBotsOwnPressOnAButtonIsNotThePlayers) {
  BotHandover hands;
  engine::InputState input;
  input.SetGamepadConnected(true);
  ASSERT_FALSE(hands.PlayerSteers(input, kFrame));
  input.PointerDown(game::AutoplayBot::kBotPointer, {400, 300});
  EXPECT_FALSE(hands.PlayerSteers(input, kFrame));
  input.PointerUp(game::AutoplayBot::kBotPointer, {400, 300});
  EXPECT_FALSE(hands.PlayerSteers(input, kFrame));
}

}  // namespace
