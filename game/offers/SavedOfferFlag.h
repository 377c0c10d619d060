// The saved "first offer made" flags that start each offer clock. A clock looks at its flag
// every kSavedFlagPollSeconds of game time until it is set:
//   while (!SavedOfferFlag(&SaveState::isRopeOffered)) co_await
//   WaitForSeconds(kSavedFlagPollSeconds);
#pragma once

#include "game/persistence/SaveState.h"

namespace game {

inline constexpr float kSavedFlagPollSeconds = 10.0f;

// Whether the current save record has the flag set (false before a record exists).
bool SavedOfferFlag(bool SaveState::*flag);

}  // namespace game
