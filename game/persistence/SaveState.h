// The player's whole progress: one record, held by SaveManager for the run and written
// in full after every change. A new record holds 0, false and empty lists everywhere.
#pragma once

#include <vector>

#include "game/persistence/InLevelSaves.h"
#include "game/persistence/LevelOrderIndex.h"

namespace game {

struct SaveState {
  bool isFirstPlay = false;
  int lastLevelID = 0;
  int previousLevelID = 0;
  int lastRandomLevelID = 0;  // negative: the random phase has not begun
  std::vector<int> newOrOrderChangedLevels;
  std::vector<LevelOrderIndex> levelOrder;
  std::vector<int> completedLevels;
  int currentCurrencyAmount = 0;
  int levelCounter = 0;
  bool isHapticOn = false;
  bool isTutorialPassed = false;
  bool isRateUsShown = false;
  bool isBossVisitedPlayer = false;
  bool isInfiniteRopeOffered = false;
  InLevelSaves inLevelSaves;
  bool isModelOffered = false;
  bool isRopeOffered = false;
  bool isBrandOffered = false;
  int shopEventOfferIndex = 0;

  // Marks the record as the one a first start creates; writes nothing.
  void LoadPreCreatedSaveState();
  // Nothing in the record shows play yet: no money, no level reached or finished, no pad paid
  // into. Such a game gets its start money, after which it is fresh no more (it holds that
  // money, or a pad paid with it), so a reload never gives it again.
  bool IsFreshGame() const;

  bool operator==(const SaveState&) const = default;
};

}  // namespace game
