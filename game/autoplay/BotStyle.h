// How the autoplay bot plays: the settings its planner reads at its decision points. The
// expert (the default) is the bot as it always played — every setting off, so its decisions
// are the same frame for frame. The novice plays as someone new to the game: a moment of
// thought before acting on something new, a pause to read each pop-up, one thing at a time
// (clothes in hand are taken to a model before anything else, no picking from several boxes),
// no saving up for what comes later, and walks that wander a little off the straight line.
// Its randomness comes from the run's seed, so a seed still plays the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct BotStyle {
  std::string name = "expert";

  // Game seconds it stands still before setting off on a goal unlike the last one (a new
  // task, or the same task somewhere else), drawn uniformly from [min, max].
  float reactionMin = 0.0f;
  float reactionMax = 0.0f;
  // Game seconds it reads a pop-up (an offer, a station's panel) before pressing anything.
  float popupPauseMin = 0.0f;
  float popupPauseMax = 0.0f;

  // Plans ahead: keeps its money for the pad that sews more (a machine's), picks up the piles
  // that would pay it before carrying, and sizes upgrades against it. Off, it buys what the
  // money pays when it sees it, the nearest first.
  bool lookAhead = true;
  // Gathers a full stack, from several boxes, before it delivers. Off, clothes in hand go to a
  // model as soon as the box it stands at is empty or the stack is full, before anything else.
  bool batching = true;

  // How far its walks wander off the straight way: the largest turn of the stick (radians),
  // and how many times a second the wander sways.
  float wanderAngle = 0.0f;
  float wanderRate = 0.0f;

  bool Hesitates() const { return reactionMax > 0.0f || popupPauseMax > 0.0f; }
  bool Wanders() const { return wanderAngle > 0.0f; }

  static BotStyle Expert();
  static BotStyle Novice();
  // "expert" or "novice"; none for anything else.
  static std::optional<BotStyle> Named(std::string_view name);
};

}  // namespace game
