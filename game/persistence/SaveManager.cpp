/*
 * Holds the game's save record in memory and passes it on for storing when it changes. Awake sets
 * up the store and the writer, then loads: stored text is deciphered, parsed and moved into state.
 * Setters change state first and then call Save(), which serialises the whole record for the
 * writer. Progress inside a level sits in lists searched by object, and a query that finds no
 * entry answers with a default or null. A stored record that can't be read is copied aside, or
 * else protected from being overwritten.
 */
#include "game/persistence/SaveManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/core/EnumNames.h"
#include "game/core/EventBus.h"
#include "game/core/SaturatingInt.h"
#include "game/persistence/Helper.h"

namespace game {

namespace {

// Gives a pointer into the list, or null when nothing matches. For a const list the pointer is
// const too. It must not be kept across a push_back or erase, which can move the entries.
template <typename List, typename Match>
auto* FindFirst(List& list, Match match) {
  auto it = std::find_if(list.begin(), list.end(), match);
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// --- Lifecycle -----------------------------------------------------------------------------

void SaveManager::Awake() {
  // A second manager leaves before it gets a writer. Load, Save, ResetSave and Flush check for a
  // null writer, so calls on it store nothing.
  if (_instance && _instance.Get() != this) {
    engine::Destroy(this);
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());

  _store = engine::Services::Current().Store();
  // The writer has to exist before Load(), which returns at once without one.
  _writer = std::make_unique<SaveWriter>(*_store, kSaveKey, writeMode, Helper::Cipher());
  Load();
}

void SaveManager::OnDestroy() {
  // Only the registered manager clears the reference; a duplicate being destroyed leaves the real
  // one in place.
  if (_instance.Get() == this) _instance.Reset();
  // The writer thread finishes the last record before the manager goes.
  _writer.reset();
}

// --- The record as a whole -----------------------------------------------------------------

void SaveManager::Load() {
  if (!_writer) return;
  _writer->Flush();  // read what was last handed over, not an older value
  // Two layers of answer: a failed read, and a read that worked but may have found no record. Only
  // the second case may store a new record, since after a failed read a good one may still be
  // there.
  auto stored = _store->Get(kSaveKey);
  if (!stored) {
    engine::Log::Error(
        "SaveManager: could not read the save from {}: {}; playing on a new record and leaving "
        "the stored one untouched",
        _store->Describe(), stored.ErrorMessage());
    // From here on Save() does nothing, so progress stays in memory only, until ResetSave() clears
    // the flag.
    _keepStoredRecord = true;
    StartFresh();
    return;
  }
  if (!stored->has_value()) {
    StartFresh();
    Save();
    engine::Log::Info("No save file found, creating a new one!");
    return;
  }
  // A wrong key can by chance leave padding that checks out, so text that deciphers may still fail
  // as XML. Both failures take the same recovery path.
  auto text = Helper::Decrypt(**stored);
  if (!text) return RecoverFromUnreadable(**stored, text.ErrorMessage());
  auto record = Helper::Deserialize(*text);
  if (!record)
    return RecoverFromUnreadable(**stored, "its XML is unreadable: " + record.ErrorMessage());
  // state is replaced only after both steps have worked, so it never holds a half-read record.
  state = std::move(record).Value();
}

void SaveManager::StartFresh() {
  state = SaveState();
  state.LoadPreCreatedSaveState();
}

// Tries the numbers from 1 upwards and returns the first free key: with copies 1 and 2 present, it
// ends in 3. If the store can't answer, it returns an empty key and fills error.
std::string SaveManager::NextCorruptKey(std::string& error) {
  // Every unreadable record gets a key of its own: an earlier copy is never replaced.
  for (int n = 1;; ++n) {
    std::string key = kCorruptKeyPrefix + std::to_string(n);
    auto taken = _store->Has(key);
    if (!taken) {
      error = taken.ErrorMessage();
      return {};
    }
    if (!*taken) return key;
  }
}

void SaveManager::RecoverFromUnreadable(const std::string& stored, const std::string& why) {
  std::string error;
  const std::string key = NextCorruptKey(error);
  // An empty key carries the lookup's error into the same status, so one check below covers a
  // failed lookup, a failed copy and a failed flush.
  engine::Status copied =
      key.empty() ? engine::Status(engine::Error(error)) : _store->Set(key, stored);
  // The copy is flushed before Save() replaces the original below. Otherwise a late write failure
  // could lose both.
  if (copied) copied = _store->Flush();
  StartFresh();
  if (!copied) {
    engine::Log::Error(
        "SaveManager: the stored save cannot be read ({}) and could not be copied aside ({}); "
        "playing on a new record without saving, so the stored one stays as it is",
        why, copied.ErrorMessage());
    _keepStoredRecord = true;
    return;
  }
  engine::Log::Error(
      "SaveManager: the stored save cannot be read ({}); kept a copy under \"{}\" and started a "
      "new record",
      why, key);
  Save();
}

void SaveManager::Save() {
  // The common gate for storing the record: the setters still change state when it is closed, but
  // nothing reaches the writer.
  if (preventSaving || _keepStoredRecord || !_writer) return;
  // The record is turned into text here, on the caller's side, so later changes to state don't
  // alter what was handed over.
  _writer->Write(Helper::Serialize(state));
}

void SaveManager::SaveSettings() {
  Save();
}

// Unlike StartFresh(), this doesn't reset state first. With preventSaving set, state isn't touched
// either.
void SaveManager::SavePreCreatedData() {
  if (preventSaving) return;
  state.LoadPreCreatedSaveState();
  Save();
}

void SaveManager::ResetSave() {
  if (!_writer) return;
  // Removing the record on purpose ends the protection of an unreadable one too.
  _keepStoredRecord = false;
  // Only the stored record is erased. state keeps its values, and the next Save() would store them
  // again.
  _writer->Erase();
}

void SaveManager::SetHaptic(bool isHapticOn) {
  state.isHapticOn = isHapticOn;
  Save();
}

// Takes the new balance, not an amount to add. Listeners are told even when saving is switched
// off.
void SaveManager::SaveMoney(int money) {
  state.currentCurrencyAmount = money;
  ShowMoney();
  Save();
}

void SaveManager::DecreaseCurrentCurrencyAmount(int calculateUpgradeCost) {
  // Saturating: the result stops at the limit of int instead of wrapping around.
  state.currentCurrencyAmount = SaturatingSub(state.currentCurrencyAmount, calculateUpgradeCost);
  ShowMoney();
  Save();
}

void SaveManager::SetIsRateUsShown() {
  state.isRateUsShown = true;
  Save();
}

void SaveManager::ResetLevel() {
  // This doesn't save by itself; the emptied lists are stored with the next Save().
  state.inLevelSaves.ResetInLevelSaves();
}

void SaveManager::Flush() {
  if (_writer) _writer->Flush();
}

void SaveManager::ShowMoney() const {
  EventManager::Get<MoneyChanged>().Execute(state.currentCurrencyAmount);
}

// --- Upgrade levels --------------------------------------------------------------------------

int SaveManager::StartingLevel(UpgradeType upgradeType) {
  // Needs both a manager and an upgrade of this type; if either is absent, the level is 0.
  if (const GameUpgradesManager* upgrades = GameUpgradesManager::Instance())
    if (const auto upgrade = upgrades->GetUpgradeByUpgradeType(upgradeType))
      return upgrade->startingLevel;
  // Reported once per manager, whichever type comes first, as queries may come often and would
  // fill the log.
  if (!_reportedNoStartingLevels) {
    engine::Log::Error(
        "SaveManager: no upgrade set gives the starting level of {}; using 0 for every upgrade",
        EnumName(upgradeType));
    _reportedNoStartingLevels = true;
  }
  return 0;
}

void SaveManager::IncreaseUpgradeLevelByUpgradeType(UpgradeType upgradeType,
                                                    Enums::ObjectName objectName, int amount) {
  // An object without an entry stands at its starting level, so its first increase counts from
  // there: starting level 1 and amount 1 store 2. Later increases add to the stored level.
  auto& list = state.inLevelSaves.upgradeTypeUpgradeLevelEntries;
  if (auto* e = FindFirst(list, [&](const auto& x) {
        return x.upgradeType == upgradeType && x.object == objectName;
      }))
    e->upgradeLevel = SaturatingAdd(e->upgradeLevel, amount);
  else
    list.push_back({upgradeType, objectName, SaturatingAdd(amount, StartingLevel(upgradeType))});
  Save();
}

int SaveManager::GetUpgradeLevelByUpgradeType(UpgradeType upgradeType,
                                              Enums::ObjectName objectName) {
  const auto& list = state.inLevelSaves.upgradeTypeUpgradeLevelEntries;
  if (const auto* e = FindFirst(list, [&](const auto& x) {
        return x.upgradeType == upgradeType && x.object == objectName;
      }))
    return e->upgradeLevel;
  // The starting level is returned but not stored, so an object never upgraded follows the balance
  // data if that changes.
  return StartingLevel(upgradeType);
}

void SaveManager::ResetUpgradeLevelByUpgradeType(UpgradeType upgradeType,
                                                 Enums::ObjectName objectName) {
  auto& list = state.inLevelSaves.upgradeTypeUpgradeLevelEntries;
  auto* e = FindFirst(
      list, [&](const auto& x) { return x.upgradeType == upgradeType && x.object == objectName; });
  // Without an entry the object already reads as its starting level, so there is nothing to change
  // or save.
  if (!e) return;
  e->upgradeLevel = StartingLevel(upgradeType);
  Save();
}

// --- Unlock places -----------------------------------------------------------------------------

void SaveManager::UnlockPlaceByUnlockType(Enums::UnlockType unlockType,
                                          Enums::ObjectName objectName) {
  auto& list = state.inLevelSaves.unlockTypeUnlockStatueEntry;
  // An existing entry keeps its cost; only the unlock mark changes.
  if (auto* e = FindFirst(list, [&](const auto& x) {
        return x.unlockType == unlockType && x.object == objectName;
      }))
    e->unlockStatue = 1;
  else
    list.push_back({unlockType, objectName, 1, 0});
  Save();
}

int SaveManager::GetUnlockPlaceStatueByUpgradeType(Enums::UnlockType unlockType,
                                                   Enums::ObjectName objectName) const {
  const auto& list = state.inLevelSaves.unlockTypeUnlockStatueEntry;
  const auto* e = FindFirst(
      list, [&](const auto& x) { return x.unlockType == unlockType && x.object == objectName; });
  return e ? e->unlockStatue : 0;
}

int SaveManager::GetUnlockPlaceCostByUpgradeType(Enums::UnlockType unlockType,
                                                 Enums::ObjectName objectName) const {
  const auto& list = state.inLevelSaves.unlockTypeUnlockStatueEntry;
  const auto* e = FindFirst(
      list, [&](const auto& x) { return x.unlockType == unlockType && x.object == objectName; });
  // 0 means no price was saved, either because there is no entry or because the entry was made by
  // unlocking. It doesn't show that the place is paid for.
  return e ? e->cost : 0;
}

void SaveManager::SetUnlockCost(Enums::UnlockType unlockType, Enums::ObjectName objectName,
                                int cost) {
  auto& list = state.inLevelSaves.unlockTypeUnlockStatueEntry;
  // Saving a price never changes the unlock mark: a new entry starts locked, an existing one keeps
  // its state.
  if (auto* e = FindFirst(list, [&](const auto& x) {
        return x.unlockType == unlockType && x.object == objectName;
      }))
    e->cost = cost;
  else
    list.push_back({unlockType, objectName, 0, cost});
  Save();
}

// Only logs and counts. The unknown entries stay in the record.
int SaveManager::ReportUnknownUnlocks(
    const std::vector<std::pair<Enums::UnlockType, Enums::ObjectName>>& pads) const {
  int unknown = 0;
  for (const auto& e : state.inLevelSaves.unlockTypeUnlockStatueEntry) {
    // An entry that holds just a part payment isn't an unlock, so it is passed over.
    if (e.unlockStatue != 1) continue;
    if (std::find(pads.begin(), pads.end(), std::pair(e.unlockType, e.object)) != pads.end())
      continue;
    engine::Log::Warn("saved unlock {}/{} names no pad of this level; ignored",
                      EnumName(e.unlockType), EnumName(e.object));
    ++unknown;
  }
  return unknown;
}

// --- Roller rope fill ----------------------------------------------------------------------------

void SaveManager::ObjectTypeSplineClipByObjectType(Enums::ObjectName objectName, double clip) {
  auto& list = state.inLevelSaves.objectTypeSplineFillEntry;
  // Leaves the cost of an existing entry alone; ObjectTypeSplineCostByObjectType() is the one that
  // sets fill and cost together.
  if (auto* e = FindFirst(list, [&](const auto& x) { return x.object == objectName; }))
    e->splineCLip = clip;
  else
    list.push_back({objectName, clip, 0});
  Save();
}

void SaveManager::ObjectTypeSplineCostByObjectType(Enums::ObjectName objectName, float clip,
                                                   int cost) {
  auto& list = state.inLevelSaves.objectTypeSplineFillEntry;
  // A payment stores the fill it paid for with what is left to pay: a spool refilled after the
  // tutorial (whose consumption is not saved) reloads as the player left it.
  if (auto* e = FindFirst(list, [&](const auto& x) { return x.object == objectName; })) {
    e->splineCLip = static_cast<double>(clip);
    e->cost = cost;
  } else {
    list.push_back({objectName, static_cast<double>(clip), cost});
  }
  Save();
}

double SaveManager::GetObjectTypeSplineFillByObjectType(Enums::ObjectName objectName) const {
  const auto& list = state.inLevelSaves.objectTypeSplineFillEntry;
  const auto* e = FindFirst(list, [&](const auto& x) { return x.object == objectName; });
  // A roller with nothing saved counts as full.
  return e ? e->splineCLip : 1.0;
}

int SaveManager::GetObjectTypeSplineCostByObjectType(Enums::ObjectName objectName) const {
  const auto& list = state.inLevelSaves.objectTypeSplineFillEntry;
  const auto* e = FindFirst(list, [&](const auto& x) { return x.object == objectName; });
  return e ? e->cost : 0;
}

// --- Rope links ----------------------------------------------------------------------------------

void SaveManager::ObjectTypeRopeStatueByObjectType(Enums::ObjectName ropeName,
                                                   Enums::ObjectName machineName, int statue) {
  auto& list = state.inLevelSaves.objectTypeRopeStatueEntry;
  if (auto* e = FindFirst(list, [&](const auto& x) { return x.object == ropeName; })) {
    e->connectedObjectName = machineName;
    e->isConnect = statue;
  } else {
    list.push_back({ropeName, machineName, statue});
  }
  Save();
}

void SaveManager::ObjectTypeRopeStatueByObjectType(Enums::ObjectName ropeName, int statue) {
  auto& list = state.inLevelSaves.objectTypeRopeStatueEntry;
  // Changes only the link mark, so an unplugged rope still remembers its last machine. A new entry
  // needs some machine name and takes Model1.
  if (auto* e = FindFirst(list, [&](const auto& x) { return x.object == ropeName; }))
    e->isConnect = statue;
  else
    list.push_back({ropeName, Enums::ObjectName::Model1, statue});
  Save();
}

bool SaveManager::GetObjectTypeRopeConnectionByObjectType(Enums::ObjectName objectName) const {
  const auto& list = state.inLevelSaves.objectTypeRopeStatueEntry;
  const auto* e = FindFirst(list, [&](const auto& x) { return x.object == objectName; });
  // Only the value 1 counts as plugged in; no entry means not connected.
  return e && e->isConnect == 1;
}

Enums::ObjectName SaveManager::GetObjectTypeRopeConnectedObjectByObjectType(
    Enums::ObjectName objectName) const {
  const auto& list = state.inLevelSaves.objectTypeRopeStatueEntry;
  const auto* e = FindFirst(list, [&](const auto& x) { return x.object == objectName; });
  // Model1 is also the answer when nothing is saved, so the name means something only if
  // GetObjectTypeRopeConnectionByObjectType() is true for the same rope.
  return e ? e->connectedObjectName : Enums::ObjectName::Model1;
}

// --- Cloth assignments ---------------------------------------------------------------------------

void SaveManager::AddClothTypeByClothType(Enums::ObjectName objectName, Pools::Types clothType,
                                          std::vector<Pools::RopeColorType> colors) {
  // Appends without looking for an equal entry, so one object can hold several, even identical
  // ones. They stay in the order they were added.
  state.inLevelSaves.clothTypeEntry.push_back({objectName, clothType, std::move(colors)});
  Save();
}

void SaveManager::RemoveClothTypeByClothType(Enums::ObjectName objectName, Pools::Types clothType,
                                             const std::vector<Pools::RopeColorType>& colors) {
  auto& list = state.inLevelSaves.clothTypeEntry;
  auto it = std::find_if(list.begin(), list.end(), [&](const ClothTypeEntry& x) {
    // All three parts must match, and the colours must be in the same order: a list of red, blue
    // doesn't match blue, red.
    return x.objectName == objectName && x.clothType == clothType && x.colorTypeList == colors;
  });
  // Of identical entries only the first goes, so each removal undoes one addition.
  if (it != list.end()) list.erase(it);
  Save();
}

// Returns the object's oldest entry, or null. The pointer leads into the live list: adding or
// removing cloths, ResetLevel() or a new load can make it invalid, and changes made through it are
// stored only at the next Save().
ClothTypeEntry* SaveManager::GetClothTypeByClothType(Enums::ObjectName objectName) {
  return FindFirst(state.inLevelSaves.clothTypeEntry,
                   [&](const ClothTypeEntry& x) { return x.objectName == objectName; });
}

std::vector<Pools::RopeColorType> SaveManager::GetColorTypeByClothType(
    Enums::ObjectName objectName) const {
  const auto* e = FindFirst(state.inLevelSaves.clothTypeEntry,
                            [&](const ClothTypeEntry& x) { return x.objectName == objectName; });
  // Gives a copy of the colours of the object's oldest entry, which stays valid when the list
  // changes. An empty result can mean no entry or an entry without colours.
  return e ? e->colorTypeList : std::vector<Pools::RopeColorType>{};
}

}  // namespace game
