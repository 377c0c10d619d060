// The player's whole progress: one record, held by SaveManager for the run and stored in full
// at the end of every frame that changed it. A new record holds 0, false and empty lists
// everywhere. SaveFields lists what is stored, in the stored order (see SaveFields.h and SaveXml).
#pragma once

#include <vector>

#include "game/persistence/InLevelSaves.h"
#include "game/persistence/LevelOrderIndex.h"
#include "game/persistence/SaveFields.h"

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

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("isFirstPlay", self.isFirstPlay);
    visit("lastLevelID", self.lastLevelID);
    visit("previousLevelID", self.previousLevelID);
    visit("lastRandomLevelID", self.lastRandomLevelID);
    visit("newOrOrderChangedLevels", self.newOrOrderChangedLevels, SaveItem{"int"});
    visit("levelOrder", self.levelOrder, SaveItem{"LevelOrderIndex"});
    visit("completedLevels", self.completedLevels, SaveItem{"int"});
    visit("currentCurrencyAmount", self.currentCurrencyAmount);
    visit("levelCounter", self.levelCounter);
    visit("isHapticOn", self.isHapticOn);
    visit("isTutorialPassed", self.isTutorialPassed);
    visit("isRateUsShown", self.isRateUsShown);
    visit("isBossVisitedPlayer", self.isBossVisitedPlayer);
    visit("isInfiniteRopeOffered", self.isInfiniteRopeOffered);
    visit("inLevelSaves", self.inLevelSaves);
    visit("isModelOffered", self.isModelOffered);
    visit("isRopeOffered", self.isRopeOffered);
    visit("isBrandOffered", self.isBrandOffered);
    visit("shopEventOfferIndex", self.shopEventOfferIndex);
  }

  // Marks the record as the one a first start creates; writes nothing.
  void LoadPreCreatedSaveState();
  // Nothing in the record shows play yet: no money, no level reached or finished, no pad paid
  // into. Such a game gets its start money, after which it is fresh no more (it holds that
  // money, or a pad paid with it), so a reload never gives it again.
  bool IsFreshGame() const;

  bool operator==(const SaveState&) const = default;
};

}  // namespace game
