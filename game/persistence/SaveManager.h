// The one owner of the player's durable progress. Holds the live record (`state`) for
// the whole run, reads it from the key-value store at creation and writes it in full
// after every change; the per-object progress of the current level is queried and
// updated here too (one query and one update per kind of progress).
//
// The store is the world's key-value service (engine::Services); the starting level of an
// upgrade comes from the current level's upgrade set (GameUpgradesManager).
//
// Sections: configured fields; lifecycle; the record as a whole; per-object records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Enums.h"
#include "game/persistence/SaveState.h"
#include "game/persistence/SaveWriter.h"

namespace game {

class SaveManager : public engine::Component {
 public:
  // The key the record is stored under.
  static constexpr const char* kSaveKey = "save";
  // Unreadable records are copied aside under this prefix and a number ("save.corrupt.1").
  static constexpr const char* kCorruptKeyPrefix = "save.corrupt.";

  static SaveManager* Instance() { return _instance.Get(); }

  // --- Configured and live fields ----------------------------------------------------------

  SaveState state;
  bool preventSaving = false;  // every write off for the run; reads unaffected
  // How records reach the store: on the writer thread (the game) or at once (tests).
  SaveWriter::Mode writeMode = SaveWriter::Mode::Background;

  // --- Lifecycle -----------------------------------------------------------------------------

  // The first manager becomes Instance, survives scene loads and loads the record; a
  // later one removes itself (the component only).
  void Awake() override;
  void OnDestroy() override;

  // --- The record as a whole -----------------------------------------------------------

  void Load();
  void Save();
  void SaveSettings();
  void SavePreCreatedData();
  // Removes the stored record; the one in memory stays as it is.
  void ResetSave();
  bool IsFirstPlay() const { return state.isFirstPlay; }
  void SetIsFirstPlay() { state.isFirstPlay = false; }
  void SetHaptic(bool isHapticOn);
  void SaveMoney(int money);
  void DecreaseCurrentCurrencyAmount(int calculateUpgradeCost);
  void SetIsRateUsShown();
  // Clears the progress inside the level; the level change that follows writes.
  void ResetLevel();
  // Returns once the last record handed to the writer thread is in the store (on quit).
  void Flush();
  // The writer, for tests and benchmarks (null on a removed duplicate).
  const SaveWriter* Writer() const { return _writer.get(); }

  // --- Upgrade levels, keyed by (upgrade kind, object) -------------------------------------

  void IncreaseUpgradeLevelByUpgradeType(UpgradeType upgradeType, Enums::ObjectName objectName,
                                         int amount);
  int GetUpgradeLevelByUpgradeType(UpgradeType upgradeType, Enums::ObjectName objectName);
  void ResetUpgradeLevelByUpgradeType(UpgradeType upgradeType, Enums::ObjectName objectName);

  // --- Unlock places, keyed by (unlock kind, object) ---------------------------------------

  void UnlockPlaceByUnlockType(Enums::UnlockType unlockType, Enums::ObjectName objectName);
  int GetUnlockPlaceStatueByUpgradeType(Enums::UnlockType unlockType,
                                        Enums::ObjectName objectName) const;
  int GetUnlockPlaceCostByUpgradeType(Enums::UnlockType unlockType,
                                      Enums::ObjectName objectName) const;
  void SetUnlockCost(Enums::UnlockType unlockType, Enums::ObjectName objectName, int cost);
  // At level load: logs every saved unlock whose pad the level does not have (`pads`, keyed
  // as saved) and returns how many. Such a record is left as it is and opens nothing.
  int ReportUnknownUnlocks(
      const std::vector<std::pair<Enums::UnlockType, Enums::ObjectName>>& pads) const;

  // --- Roller rope fill, keyed by roller -----------------------------------------------------

  void ObjectTypeSplineClipByObjectType(Enums::ObjectName objectName, double clip);
  void ObjectTypeSplineCostByObjectType(Enums::ObjectName objectName, float clip, int cost);
  double GetObjectTypeSplineFillByObjectType(Enums::ObjectName objectName) const;
  int GetObjectTypeSplineCostByObjectType(Enums::ObjectName objectName) const;

  // --- Rope links, keyed by roller -------------------------------------------------------------

  void ObjectTypeRopeStatueByObjectType(Enums::ObjectName ropeName, Enums::ObjectName machineName,
                                        int statue);
  void ObjectTypeRopeStatueByObjectType(Enums::ObjectName ropeName, int statue);
  bool GetObjectTypeRopeConnectionByObjectType(Enums::ObjectName objectName) const;
  // Asked only after the connection query said yes; `Model1` (0) for an unknown roller.
  Enums::ObjectName GetObjectTypeRopeConnectedObjectByObjectType(
      Enums::ObjectName objectName) const;

  // --- Cloth assignments (nothing in the game uses them; kept for the format) ---------------

  void AddClothTypeByClothType(Enums::ObjectName objectName, Pools::Types clothType,
                               std::vector<Pools::RopeColorType> colors);
  // Removes the first record with this object, garment and colour list; writes in every case.
  void RemoveClothTypeByClothType(Enums::ObjectName objectName, Pools::Types clothType,
                                  const std::vector<Pools::RopeColorType>& colors);
  ClothTypeEntry* GetClothTypeByClothType(Enums::ObjectName objectName);
  // The first record's colours; empty for an object without a record.
  std::vector<Pools::RopeColorType> GetColorTypeByClothType(Enums::ObjectName objectName) const;

 private:
  int StartingLevel(UpgradeType upgradeType);
  void StartFresh();
  void RecoverFromUnreadable(const std::string& stored, const std::string& why);
  std::string NextCorruptKey(std::string& error);
  void ShowMoney() const;

  std::shared_ptr<engine::KeyValueStore> _store;
  std::unique_ptr<SaveWriter> _writer;
  // Set when the stored record could be neither read nor copied aside: writing would
  // destroy the only copy of the player's progress, so this run does not write.
  bool _keepStoredRecord = false;
  bool _reportedNoStartingLevels = false;

  static inline engine::SingleInstance<SaveManager> _instance;
};

}  // namespace game
