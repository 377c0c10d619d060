// Chooses the level to open at boot and the level that follows a completed one, and
// opens it. It copes with a level order that changed between versions of the game
// (levels added, removed or moved) and with a player who has played the whole order
// through (levels then repeat from the start, or at random).
//
// The progress it keeps (last, previous and last random level, the order as it was
// saved, the completed levels, the levels still to be played after an order change, the
// level counter) lives behind the storage operations below, so the logic can run on any
// store; LevelManager keeps it in the save record.
//
// Sections: configuration · operations · overridable steps · storage · choices.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/Level.h"
#include "game/persistence/LevelOrderIndex.h"

namespace game {

class LevelManagerBase : public engine::Component {
 public:
  // With levels as scenes, build index 0 is the boot scene; level scenes start here.
  static constexpr int kFirstLevelBuildIndex = 2;

  // --- configuration -------------------------------------------------------------
  // The order of play.
  std::vector<LevelOrderIndex> levelOrder;
  // Parent of the Level objects; none means this manager's own object.
  engine::ObjectRef<engine::GameObject> levelsContainer;
  // Test setting: always open startLevelID.
  int startLevelID = 0;
  bool startWithStartLevel = false;
  // Levels are scenes of the build, loaded by build index = level identity (level
  // scenes start at build index 2).
  bool useWithScenes = false;
  // Once the order is played through: start again from the first level (true), or
  // pick levels at random (false).
  bool returnToStartWhenGameFinished = false;
  // Levels not to be replayed once the order has been played through.
  std::vector<int> excludedLevelIDsAfterGameFinished;

  // --- operations ----------------------------------------------------------------
  // Decides the level to open at boot; `openLevelImmediately` opens it too.
  void CheckLevelChangesAndChangeLevel(bool openLevelImmediately);
  // Records the current level as completed and moves on to the next one.
  void ChangeToNextLevel(bool changeLevelImmediately);

  int CurrentLevelID() const { return _currentLevelID; }
  const std::vector<engine::ObjectRef<Level>>& Levels() const { return _levels; }
  const std::vector<LevelOrderIndex>& LevelOrder() const { return levelOrder; }
  // The editor and debug text of the order: one "LevelID:LevelName" line per entry.
  const std::string& LevelOrderText() const { return _levelOrderText; }
  void SetLevelOrderText(std::string text) { _levelOrderText = std::move(text); }

  void SetLevels(const std::vector<Level*>& levels);
  void SetStartWithStartLevel(bool value, int levelID);
  void SetReturnToStartWhenGameFinished(bool value) { returnToStartWhenGameFinished = value; }
  void SetExcludedLevelIDs(std::vector<int> ids) {
    excludedLevelIDsAfterGameFinished = std::move(ids);
  }

  // --- overridable steps -----------------------------------------------------------
  // Creation: find the levels under the container, build the order text and, when the
  // levels are scenes, survive scene loads.
  void Awake() override;
  // Replaces levelOrder with the order read from the text; a malformed text is reported
  // (line and reason) and leaves levelOrder as it was.
  virtual void UpdateLevelOrderFromLevelOrderText();
  virtual void CreateLevelOrderText();
  // Activates the current Level (when there are Level objects) and, with useWithScenes,
  // loads its scene.
  virtual void OpenCurrentLevel();
  virtual void OpenCurrentLevelScene();

  // --- storage (none of these writes to disk except SaveData) ------------------------
  virtual void AddNewOrOrderChangedLevels(const std::vector<int>& ids) = 0;
  virtual void SetLevelOrder(const std::vector<LevelOrderIndex>& order) = 0;
  virtual void SetLastLevelID(int id) = 0;
  virtual void SetPreviousLevelID(int id) = 0;
  virtual void SetLastRandomLevelID(int id) = 0;
  virtual bool IsFirstPlay() const = 0;
  virtual void SetIsFirstPlay() = 0;
  virtual std::vector<LevelOrderIndex> GetLevelOrderFromSaveData() const = 0;
  virtual int GetLastRandomLevelID() const = 0;
  virtual int GetLastLevelID() const = 0;
  virtual int GetPreviousLevelID() const = 0;
  virtual std::vector<int> GetNewOrOrderChangedLevels() const = 0;
  virtual int GetLevelCounter() const = 0;
  virtual void IncreaseLevelCounter() = 0;
  virtual bool IsLevelCompleted(int id) const = 0;
  virtual void AddLevelToCompletedLevels(int id) = 0;
  virtual void ClearNewOrOrderChangedLevelsFromSaveData() = 0;
  virtual void RemoveLevelFromNewOrOrderChangedLevels(int id) = 0;
  virtual void SaveData() {}

 private:
  // --- choices ---------------------------------------------------------------------
  // A level of the order that can be opened (with scenes: not below the first level's
  // build index).
  bool IsPlayable(int id) const;
  bool IsExcluded(int id) const;
  // Position of the first entry with that identity in `order`, -1 when absent.
  static int IndexOf(const std::vector<LevelOrderIndex>& order, int id);
  static bool SameOrder(const std::vector<LevelOrderIndex>& a,
                        const std::vector<LevelOrderIndex>& b);
  // Levels neither excluded nor completed among the positions before `endPosition`;
  // they are added to the stored list of levels still to be played.
  void CollectLevelsToPlay(int endPosition);
  int FirstNonExcludedLevelFrom(int position) const;
  // Entry at levelCounter - 1 (before any completion: the last entry).
  int ByCounterLevel() const;
  // Entry at (levelCounter mod `length`) - 1, the last entry of the first `length` when
  // that is negative.
  int CyclicLevel(int length) const;
  int ByCounterOrCyclicLevel() const;
  int RandomLevel();
  // A random level that is neither `previousLevelID` nor the current level.
  int RandomLevel(int previousLevelID);
  int RandomEntry() const;

  std::vector<engine::ObjectRef<Level>> _levels;
  int _currentLevelID = 0;
  std::vector<int> _levelsToPlay;      // scratch: levels still to be played
  std::vector<int> _randomCandidates;  // scratch: candidates of a random pick
  std::string _levelOrderText;
};

}  // namespace game
