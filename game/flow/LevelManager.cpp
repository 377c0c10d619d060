/*
 * Supplies the storage steps that the level selection in LevelManagerBase calls, each a small read
 * or change of SaveManager's record. The setters change memory only, so the base calls SaveData
 * once a group of changes is complete. State does not test for a missing SaveManager, so one must
 * exist before any of these methods runs.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/SaturatingInt.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveState.h"

namespace game {

namespace {
// The save record is ready before any component first runs (SaveManager loads it at
// creation), and nothing here runs at creation.
SaveState& State() {
  return SaveManager::Instance()->state;
}

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void LevelManager::Awake() {
  // The base collects the levels first, even in a copy that the next test destroys.
  LevelManagerBase::Awake();
  if (_instance && _instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
}

void LevelManager::OnDestroy() {
  // A destroyed copy must not clear the pointer to the manager still in use.
  if (_instance.Get() == this) _instance.Reset();
}

// Appends in order without duplicates: {3, 5} given {5, 7, 7} becomes {3, 5, 7}. Order matters, as
// the base plays the front entry next.
void LevelManager::AddNewOrOrderChangedLevels(const std::vector<int>& ids) {
  std::vector<int>& list = State().newOrOrderChangedLevels;
  for (int id : ids)
    if (!Contains(list, id)) list.push_back(id);
}

void LevelManager::SetLevelOrder(const std::vector<LevelOrderIndex>& order) {
  State().levelOrder = order;
}

void LevelManager::SetLastLevelID(int id) {
  State().lastLevelID = id;
}
void LevelManager::SetPreviousLevelID(int id) {
  State().previousLevelID = id;
}
void LevelManager::SetLastRandomLevelID(int id) {
  State().lastRandomLevelID = id;
}
bool LevelManager::IsFirstPlay() const {
  return State().isFirstPlay;
}
void LevelManager::SetIsFirstPlay() {
  State().isFirstPlay = false;
}

// A copy, so the boot check can still compare with the old order after the record changes.
std::vector<LevelOrderIndex> LevelManager::GetLevelOrderFromSaveData() const {
  return State().levelOrder;
}

// Negative means the order is still being played through; from 0 up, the base treats it as
// finished.
int LevelManager::GetLastRandomLevelID() const {
  return State().lastRandomLevelID;
}
int LevelManager::GetLastLevelID() const {
  return State().lastLevelID;
}
int LevelManager::GetPreviousLevelID() const {
  return State().previousLevelID;
}

std::vector<int> LevelManager::GetNewOrOrderChangedLevels() const {
  return State().newOrOrderChangedLevels;
}

int LevelManager::GetLevelCounter() const {
  return State().levelCounter;
}
void LevelManager::IncreaseLevelCounter() {
  // A stored counter at the top of the range stays there: levels repeat without end.
  State().levelCounter = SaturatingAdd(State().levelCounter, 1);
}

bool LevelManager::IsLevelCompleted(int id) const {
  return Contains(State().completedLevels, id);
}

void LevelManager::AddLevelToCompletedLevels(int id) {
  std::vector<int>& completed = State().completedLevels;
  if (!Contains(completed, id)) completed.push_back(id);
}

void LevelManager::ClearNewOrOrderChangedLevelsFromSaveData() {
  State().newOrOrderChangedLevels.clear();
}

// Removes every occurrence; an id not in the list changes nothing.
void LevelManager::RemoveLevelFromNewOrOrderChangedLevels(int id) {
  std::vector<int>& list = State().newOrOrderChangedLevels;
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// While GameManager holds storing during a level change, the write waits for ResumeStoring.
void LevelManager::SaveData() {
  SaveManager::Instance()->Save();
}

}  // namespace game
