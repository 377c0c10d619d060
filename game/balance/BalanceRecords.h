// The balance tables and offer settings of GameDataManager, as records whose JSON keys are
// their field names, letter for letter (remote values, content/balance.json and the
// designer exports all use them). Fields absent from a JSON value keep the defaults here.
//
//   offer settings ........ ModelPowerUpDataEntry ... AllMachinesBrandOfferDataEntry
//   per-level tables ...... Level...Entry / Level...EntriesHolder
//   logo stats ............ LogoStatsEntriesHolder
#pragma once

#include <vector>

#include "game/content/JsonReader.h"

namespace game {

// ---- Offer settings ----------------------------------------------------------------

struct ModelPowerUpDataEntry {
  // These defaults stand when the JSON leaves a key out: a text holding nothing but
  // powerUpDuration 60 changes that field and leaves 3, 120 and 30 in place.
  int unlockAmountNeedForOffer = 3;
  float durationNeedForNextOffer = 120;
  float offerWithdrawnDuration = 30;
  float powerUpDuration = 45;

  // Self is deduced as const or non-const, so one list of fields serves both reading into a record
  // and writing it out. A field added to the struct needs a visit line here too: without it
  // operator== would compare the field, but the JSON would never carry it, and a strict read would
  // reject its key as unknown.
  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("unlockAmountNeedForOffer", self.unlockAmountNeedForOffer);
    visit("durationNeedForNextOffer", self.durationNeedForNextOffer);
    visit("offerWithdrawnDuration", self.offerWithdrawnDuration);
    visit("powerUpDuration", self.powerUpDuration);
  }
  // Compares member by member, floats exactly, so 45 and 45.001 make two records unequal.
  bool operator==(const ModelPowerUpDataEntry&) const = default;
};

// Has the same keys as ModelPowerUpDataEntry but stays a type of its own, with its own default
// unlock amount of 2, so the two offers are tuned apart.
struct OneMachineBrandOfferDataEntry {
  int unlockAmountNeedForOffer = 2;
  float durationNeedForNextOffer = 120;
  float offerWithdrawnDuration = 30;
  float powerUpDuration = 45;

  // The visitor is called several times, so it is used as a plain lvalue and never forwarded;
  // forwarding it could let the first call consume it.
  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("unlockAmountNeedForOffer", self.unlockAmountNeedForOffer);
    visit("durationNeedForNextOffer", self.durationNeedForNextOffer);
    visit("offerWithdrawnDuration", self.offerWithdrawnDuration);
    visit("powerUpDuration", self.powerUpDuration);
  }
  bool operator==(const OneMachineBrandOfferDataEntry&) const = default;
};

// Adds a multiplier to the four fields of the model offer. It is an int, so the file must give a
// whole number: 3 is read, 2.5 is a wrong type.
struct YarnPowerUpDataEntry {
  int unlockAmountNeedForOffer = 6;
  float durationNeedForNextOffer = 120;
  float offerWithdrawnDuration = 30;
  float powerUpDuration = 45;
  int yarnValueMultiplier = 3;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("unlockAmountNeedForOffer", self.unlockAmountNeedForOffer);
    visit("durationNeedForNextOffer", self.durationNeedForNextOffer);
    visit("offerWithdrawnDuration", self.offerWithdrawnDuration);
    visit("powerUpDuration", self.powerUpDuration);
    visit("yarnValueMultiplier", self.yarnValueMultiplier);
  }
  bool operator==(const YarnPowerUpDataEntry&) const = default;
};

// Carries neither an unlock amount nor a power-up duration. In the strictly read balance file,
// copying either key over from a neighbouring offer fails the load as an unknown key.
struct YarnInfiniteDataEntry {
  float durationNeedForNextOffer = 120;
  float offerWithdrawnDuration = 30;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("durationNeedForNextOffer", self.durationNeedForNextOffer);
    visit("offerWithdrawnDuration", self.offerWithdrawnDuration);
  }
  bool operator==(const YarnInfiniteDataEntry&) const = default;
};

// Has an isOn switch, true unless the JSON says otherwise, and no offerWithdrawnDuration. Leaving
// the whole record out therefore gives an event that is on, with an unlock amount of 4.
struct ShopEventDataEntry {
  bool isOn = true;
  int unlockAmountNeedForOffer = 4;
  float durationNeedForNextOffer = 120;
  float powerUpDuration = 45;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("isOn", self.isOn);
    visit("unlockAmountNeedForOffer", self.unlockAmountNeedForOffer);
    visit("durationNeedForNextOffer", self.durationNeedForNextOffer);
    visit("powerUpDuration", self.powerUpDuration);
  }
  bool operator==(const ShopEventDataEntry&) const = default;
};

// Same keys as ShopEventDataEntry, with a lower default unlock amount (3 against 4) and a longer
// power-up (60 against 45).
struct AllMachinesBrandOfferDataEntry {
  bool isOn = true;
  int unlockAmountNeedForOffer = 3;
  float durationNeedForNextOffer = 120;
  float powerUpDuration = 60;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("isOn", self.isOn);
    visit("unlockAmountNeedForOffer", self.unlockAmountNeedForOffer);
    visit("durationNeedForNextOffer", self.durationNeedForNextOffer);
    visit("powerUpDuration", self.powerUpDuration);
  }
  bool operator==(const AllMachinesBrandOfferDataEntry&) const = default;
};

// ---- Per-level tables ---------------------------------------------------------------
// `level` is the scene's LevelUpgradesController level, not the save's level counter. List
// position i names the object with index i within its kind (Model1 -> 0, Roller3 -> 2).

struct LevelModelUnlockCostsEntry {
  // An entry whose JSON omits the level stays at 0, so a lookup for level 1 or above passes over
  // it.
  int level = 0;
  std::vector<int> modelUnlockCosts;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("level", self.level);
    visit("modelUnlockCosts", self.modelUnlockCosts);
  }
  bool operator==(const LevelModelUnlockCostsEntry&) const = default;
};

// Wraps the list because the JSON value is an object with one key, as in
// {"modelUnlockCostsEntries": [{"level": 1, "modelUnlockCosts": [50, 80]}]}. An empty list is
// valid and makes every level lookup find nothing.
struct LevelModelUnlockCostEntriesHolder {
  std::vector<LevelModelUnlockCostsEntry> modelUnlockCostsEntries;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    // The key has the plural "Costs" while the type name has the singular "Cost"; the key must
    // stay as spelled, since existing texts are matched against it.
    visit("modelUnlockCostsEntries", self.modelUnlockCostsEntries);
  }
  bool operator==(const LevelModelUnlockCostEntriesHolder&) const = default;
};

// Same shape as the model cost entry: a level and a list, found by level through FindLevelList.
struct LevelManagerDemandAmountsEntry {
  int level = 0;
  std::vector<int> managerDemandAmounts;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("level", self.level);
    visit("managerDemandAmounts", self.managerDemandAmounts);
  }
  bool operator==(const LevelManagerDemandAmountsEntry&) const = default;
};

// Nothing here sorts the entries or refuses two with the same level; FindLevelList takes the first
// match, so list order decides between duplicates.
struct LevelManagerDemandAmountsEntriesHolder {
  std::vector<LevelManagerDemandAmountsEntry> managerDemandAmountsEntries;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("managerDemandAmountsEntries", self.managerDemandAmountsEntries);
  }
  bool operator==(const LevelManagerDemandAmountsEntriesHolder&) const = default;
};

// Three parallel lists for one level: position 2 in each belongs to Roller3. They are read
// independently, so their lengths can differ, and a key left out gives an empty list rather than a
// missing entry.
struct LevelRopeCostsEntry {
  int level = 0;
  std::vector<int> ropeCosts;
  std::vector<int> ropeRefillCosts;
  std::vector<int> ropeRevenues;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("level", self.level);
    visit("ropeCosts", self.ropeCosts);
    visit("ropeRefillCosts", self.ropeRefillCosts);
    visit("ropeRevenues", self.ropeRevenues);
  }
  bool operator==(const LevelRopeCostsEntry&) const = default;
};

// One table feeds three lookups in GameDataManager, for costs, refill costs and revenues, so
// replacing it from the remote text changes all three together.
struct LevelRopeCostsEntriesHolder {
  std::vector<LevelRopeCostsEntry> ropeCostsEntries;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("ropeCostsEntries", self.ropeCostsEntries);
  }
  bool operator==(const LevelRopeCostsEntriesHolder&) const = default;
};

// Prices of the machines, kept apart from their values in LevelSewingMachineValuesEntry.
struct LevelSewingMachineCostsEntry {
  int level = 0;
  std::vector<int> sewingMachineCosts;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("level", self.level);
    visit("sewingMachineCosts", self.sewingMachineCosts);
  }
  bool operator==(const LevelSewingMachineCostsEntry&) const = default;
};

// Independent of the values table below: a level listed here but not there has costs and no
// values.
struct LevelSewingMachineCostsEntriesHolder {
  std::vector<LevelSewingMachineCostsEntry> sewingMachineCostsEntries;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("sewingMachineCostsEntries", self.sewingMachineCostsEntries);
  }
  bool operator==(const LevelSewingMachineCostsEntriesHolder&) const = default;
};

// A separate type from the cost entry although the shape is the same, because the JSON key of the
// list differs.
struct LevelSewingMachineValuesEntry {
  int level = 0;
  std::vector<int> sewingMachineValues;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("level", self.level);
    visit("sewingMachineValues", self.sewingMachineValues);
  }
  bool operator==(const LevelSewingMachineValuesEntry&) const = default;
};

// Read, replaced and exported separately from the costs, so a change of machine values leaves
// their prices alone.
struct LevelSewingMachineValuesEntriesHolder {
  std::vector<LevelSewingMachineValuesEntry> sewingMachineValuesEntries;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("sewingMachineValuesEntries", self.sewingMachineValuesEntries);
  }
  bool operator==(const LevelSewingMachineValuesEntriesHolder&) const = default;
};

// The price of a room's unlock pad per level (the HR room and the stats room).
struct LevelRoomCostEntry {
  // The record holds a single price instead of a list, as there is one pad to pay for per room and
  // level.
  int level = 0;
  int roomCost = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("level", self.level);
    visit("roomCost", self.roomCost);
  }
  bool operator==(const LevelRoomCostEntry&) const = default;
};

// Used twice in BalanceValues, once per room. Both hold the same inner key roomCostsEntries, and
// what tells them apart is the outer key, or the remote key, they are stored under.
struct LevelRoomCostsEntriesHolder {
  std::vector<LevelRoomCostEntry> roomCostsEntries;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("roomCostsEntries", self.roomCostsEntries);
  }
  bool operator==(const LevelRoomCostsEntriesHolder&) const = default;
};

// ---- Logo stats ---------------------------------------------------------------------

// The brand stamp: seconds per stamp and the value it adds to a cloth.
struct LogoStatsEntriesHolder {
  // Both start at 0, unlike the offer settings above, so a balance file that leaves them out
  // yields a stamp that takes no time and adds no value.
  float stampTime = 0;
  int logoValue = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("stampTime", self.stampTime);
    visit("logoValue", self.logoValue);
  }
  bool operator==(const LogoStatsEntriesHolder&) const = default;
};

// The list of the first entry of `entries` whose `level` is `level`, or nothing.
template <typename Entry, typename List>
const List* FindLevelList(const std::vector<Entry>& entries, int level, List Entry::*list) {
  // The member pointer picks which field of the matching entry is returned, so one search serves
  // several lists of a record. With levels 1, 2, 2 a search for 2 stops at the second entry. The
  // result points into `entries` and is valid only while that vector is unchanged.
  for (const auto& e : entries)
    if (e.level == level) return &(e.*list);
  // Null means no entry has the level; an entry whose list is empty returns a pointer to that
  // empty list instead.
  return nullptr;
}

}  // namespace game
