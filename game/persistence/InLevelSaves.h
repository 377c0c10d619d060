// Progress inside the current level, cleared when the player moves on. Each list holds
// small per-object records keyed by the object's name (and, where one object has several
// kinds of progress, by an upgrade or unlock kind); SaveManager queries and updates them.
#pragma once

#include <vector>

#include "game/core/Enums.h"
#include "game/persistence/BossMission.h"
#include "game/persistence/SaveFields.h"

namespace game {

// An object's current level of one upgrade.
struct UpgradeTypeUpgradeLevelEntry {
  UpgradeType upgradeType{};
  Enums::ObjectName object{};
  int upgradeLevel = 0;

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("upgradeType", self.upgradeType, kEntryKey, FieldNoun{"UpgradeType"});
    visit("object", self.object, FieldNoun{"ObjectName"});
    visit("upgradeLevel", self.upgradeLevel);
  }

  bool operator==(const UpgradeTypeUpgradeLevelEntry&) const = default;
};

// An unlock place: whether it is open and what is still to pay on its pad.
struct UnlockTypeUnlockStatueEntry {
  Enums::UnlockType unlockType{};
  Enums::ObjectName object{};
  int unlockStatue = 0;  // 1 = unlocked, 0 = not yet
  int cost = 0;          // price still to pay; 0 = nothing saved

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("unlockType", self.unlockType, FieldNoun{"UnlockType"});
    visit("object", self.object, FieldNoun{"ObjectName"});
    visit("unlockStatue", self.unlockStatue);
    visit("cost", self.cost);
  }

  bool operator==(const UnlockTypeUnlockStatueEntry&) const = default;
};

// How much of a roller's rope is left and the refill amount still to pay.
struct ObjectTypeSplineFillEntry {
  Enums::ObjectName object{};
  double splineCLip = 0.0;  // 1 = full
  int cost = 0;

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("object", self.object, FieldNoun{"ObjectName"});
    visit("splineCLip", self.splineCLip);
    visit("cost", self.cost);
  }

  bool operator==(const ObjectTypeSplineFillEntry&) const = default;
};

// Which machine a roller's rope is plugged into.
struct ObjectTypeRopeStatueEntry {
  Enums::ObjectName object{};
  Enums::ObjectName connectedObjectName{};
  int isConnect = 0;  // 1 = plugged in

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("object", self.object, FieldNoun{"ObjectName"});
    visit("connectedObjectName", self.connectedObjectName, FieldNoun{"ObjectName"});
    visit("isConnect", self.isConnect);
  }

  bool operator==(const ObjectTypeRopeStatueEntry&) const = default;
};

// Garment and rope colours per machine.
struct ClothTypeEntry {
  Enums::ObjectName objectName{};
  Pools::Types clothType{};
  std::vector<Pools::RopeColorType> colorTypeList;

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("objectName", self.objectName, FieldNoun{"ObjectName"});
    visit("clothType", self.clothType, kEntryKey, FieldNoun{"Pools.Types"});
    visit("colorTypeList", self.colorTypeList, SaveItem{"RopeColorType"},
          FieldNoun{"RopeColorType"});
  }

  bool operator==(const ClothTypeEntry&) const = default;
};

struct InLevelSaves {
  int stageCounter = 0;
  std::vector<UpgradeTypeUpgradeLevelEntry> upgradeTypeUpgradeLevelEntries;
  std::vector<UnlockTypeUnlockStatueEntry> unlockTypeUnlockStatueEntry;
  std::vector<ObjectTypeSplineFillEntry> objectTypeSplineFillEntry;
  std::vector<ObjectTypeRopeStatueEntry> objectTypeRopeStatueEntry;
  std::vector<ClothTypeEntry> clothTypeEntry;
  std::vector<BossMission> bossMissions;

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("stageCounter", self.stageCounter);
    visit("upgradeTypeUpgradeLevelEntries", self.upgradeTypeUpgradeLevelEntries,
          SaveItem{"UpgradeTypeUpgradeLevelEntry"});
    visit("unlockTypeUnlockStatueEntry", self.unlockTypeUnlockStatueEntry,
          SaveItem{"UnlockTypeUnlockStatueEntry"});
    visit("objectTypeSplineFillEntry", self.objectTypeSplineFillEntry,
          SaveItem{"ObjectTypeSplineFillEntry"});
    visit("objectTypeRopeStatueEntry", self.objectTypeRopeStatueEntry,
          SaveItem{"ObjectTypeRopeStatueEntry"});
    visit("clothTypeEntry", self.clothTypeEntry, SaveItem{"ClothTypeEntry"});
    visit("bossMissions", self.bossMissions, SaveItem{"BossMission"});
  }

  // Empties every list and goes back to the first stage.
  void ResetInLevelSaves();

  bool operator==(const InLevelSaves&) const = default;
};

}  // namespace game
