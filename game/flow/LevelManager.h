// The game's level manager: the level selection of LevelManagerBase, with its progress
// kept in the save record (SaveManager's state). Only SaveData writes the record to the
// store; every other storage step changes it in memory.
#pragma once

#include "engine/core/SingleInstance.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelManagerBase.h"

namespace game {

class LevelManager : public LevelManagerBase {
 public:
  static LevelManager* Instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  void AddNewOrOrderChangedLevels(const std::vector<int>& ids) override;
  void SetLevelOrder(const std::vector<LevelOrderIndex>& order) override;
  void SetLastLevelID(int id) override;
  void SetPreviousLevelID(int id) override;
  void SetLastRandomLevelID(int id) override;
  bool IsFirstPlay() const override;
  void SetIsFirstPlay() override;
  std::vector<LevelOrderIndex> GetLevelOrderFromSaveData() const override;
  int GetLastRandomLevelID() const override;
  int GetLastLevelID() const override;
  int GetPreviousLevelID() const override;
  std::vector<int> GetNewOrOrderChangedLevels() const override;
  int GetLevelCounter() const override;
  void IncreaseLevelCounter() override;
  bool IsLevelCompleted(int id) const override;
  void AddLevelToCompletedLevels(int id) override;
  void ClearNewOrOrderChangedLevelsFromSaveData() override;
  void RemoveLevelFromNewOrOrderChangedLevels(int id) override;
  void SaveData() override;

 private:
  static inline engine::SingleInstance<LevelManager> _instance;
};

}  // namespace game
