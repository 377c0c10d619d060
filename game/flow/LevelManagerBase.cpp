#include "game/flow/LevelManagerBase.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"

namespace game {

namespace {
bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

// --- creation and the order text -------------------------------------------------

void LevelManagerBase::Awake() {
  if (!levelsContainer) levelsContainer = &gameObject();
  _levels.clear();
  for (Level* level : levelsContainer->GetComponentsInChildren<Level>(true))
    _levels.emplace_back(level);
  CreateLevelOrderText();
  if (useWithScenes) engine::DontDestroyOnLoad(&gameObject());
}

void LevelManagerBase::CreateLevelOrderText() {
  std::string text;
  for (const LevelOrderIndex& entry : levelOrder) {
    text += std::to_string(entry.LevelID);
    text += ':';
    text += entry.LevelName;
    text += '\n';
  }
  _levelOrderText = std::move(text);
}

void LevelManagerBase::UpdateLevelOrderFromLevelOrderText() {
  std::vector<LevelOrderIndex> parsed;
  std::istringstream lines(_levelOrderText);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::size_t colon = line.find(':');
    const std::string idText = line.substr(0, colon);
    const std::size_t first = idText.find_first_not_of(" \t");
    const std::size_t last = idText.find_last_not_of(" \t");
    int id = 0;
    const char* begin = first == std::string::npos ? idText.data() : idText.data() + first;
    const char* end = first == std::string::npos ? begin : idText.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, id);
    if (colon == std::string::npos || begin == end || ec != std::errc() || ptr != end) {
      engine::Log::Error(
          "Level order text, line {}: \"{}\" is not \"LevelID:LevelName\" with a whole "
          "number as LevelID; the level order is left unchanged",
          lineNumber, line);
      return;
    }
    parsed.emplace_back(id, line.substr(colon + 1));
  }
  levelOrder = std::move(parsed);
}

// --- opening ---------------------------------------------------------------------

void LevelManagerBase::OpenCurrentLevel() {
  if (!_levels.empty()) {
    for (const auto& level : _levels)
      if (level) level->gameObject().SetActive(false);
    const auto current = std::find_if(_levels.begin(), _levels.end(), [this](const auto& level) {
      return level && level->LevelID() == _currentLevelID;
    });
    if (current != _levels.end())
      (*current)->gameObject().SetActive(true);
    else
      engine::Log::Warn("No Level object has the current LevelID => {}", _currentLevelID);
  }
  if (useWithScenes) OpenCurrentLevelScene();
}

void LevelManagerBase::OpenCurrentLevelScene() {
  engine::SceneManager& scenes = engine::World::Current().Scenes();
  if (_currentLevelID < scenes.SceneCountInBuildSettings())
    scenes.LoadScene(_currentLevelID);
  else
    engine::Log::Error("Current Level Is Not In The Build Settings! LevelID => {}",
                       _currentLevelID);
}

// --- test setters ----------------------------------------------------------------

void LevelManagerBase::SetLevels(const std::vector<Level*>& levels) {
  _levels.assign(levels.begin(), levels.end());
}

void LevelManagerBase::SetStartWithStartLevel(bool value, int levelID) {
  startWithStartLevel = value;
  startLevelID = levelID;
}

// --- the boot check --------------------------------------------------------------

void LevelManagerBase::CheckLevelChangesAndChangeLevel(bool openLevelImmediately) {
  // The test setting wins over everything and opens whatever the caller asks.
  if (startWithStartLevel) {
    SetLastLevelID(startLevelID);
    SetPreviousLevelID(startLevelID);
    SetLevelOrder(levelOrder);
    SaveData();
    _currentLevelID = startLevelID;
    OpenCurrentLevel();
    return;
  }
  if (levelOrder.empty()) {
    engine::Log::Error("Level order is empty! No level to open.");
    return;
  }

  // A fresh save starts at the first level of the order.
  if (IsFirstPlay()) {
    SetIsFirstPlay();
    const int first = levelOrder.front().LevelID;
    SetLastLevelID(first);
    SetPreviousLevelID(first);
    SetLevelOrder(levelOrder);
    SaveData();
    _currentLevelID = first;
    if (openLevelImmediately) OpenCurrentLevel();
    engine::Log::Info("Is First Play!");
    return;
  }

  // The list of levels still to be played is rebuilt below when the order changed.
  const std::vector<LevelOrderIndex> stored = GetLevelOrderFromSaveData();
  ClearNewOrOrderChangedLevelsFromSaveData();

  const int lastLevelID = GetLastLevelID();
  const bool lastLevelPlayable = IsPlayable(lastLevelID);
  // Same order as when the game last saved: carry on where the player was.
  const bool sameOrder = SameOrder(stored, levelOrder);
  if (sameOrder && lastLevelPlayable) {
    _currentLevelID = lastLevelID;
    SaveData();
    if (openLevelImmediately) OpenCurrentLevel();
    return;
  }

  if (!sameOrder) engine::Log::Info("Level Orders Not Same!");
  if (!lastLevelPlayable)
    // Opening it would open nothing (or reload the boot scene as a level): choose as for
    // a last level that the order no longer holds.
    engine::Log::Warn("Stored lastLevelID {} is not a playable level; choosing the level to open",
                      lastLevelID);
  const int lastRandomLevelID = GetLastRandomLevelID();
  const int orderSize = static_cast<int>(levelOrder.size());
  const int positionInOrder = lastLevelPlayable ? IndexOf(levelOrder, lastLevelID) : -1;
  const bool stillInOrder = lastRandomLevelID < 0;

  if (!stored.empty() && positionInOrder >= 0 && positionInOrder == IndexOf(stored, lastLevelID)) {
    // The last level kept its place: stay on it; every level not played yet comes next.
    _currentLevelID = lastLevelID;
    if (openLevelImmediately) OpenCurrentLevel();
    CollectLevelsToPlay(orderSize);
  } else if (stillInOrder && returnToStartWhenGameFinished) {
    // Still in order, repeating from the start: the place the level counter gives.
    _currentLevelID = ByCounterOrCyclicLevel();
    if (openLevelImmediately) OpenCurrentLevel();
  } else if (stillInOrder && positionInOrder >= 0) {
    // The last level moved: stay on it and play the new levels that now precede it.
    CollectLevelsToPlay(positionInOrder);
    _currentLevelID = lastLevelID;
    if (openLevelImmediately) OpenCurrentLevel();
  } else if (stillInOrder) {
    // The last level was removed: the first level not played yet, else any.
    CollectLevelsToPlay(orderSize);
    if (!_levelsToPlay.empty()) {
      _currentLevelID = _levelsToPlay.front();
    } else {
      _currentLevelID = RandomLevel();
      SetLastRandomLevelID(_currentLevelID);
    }
    if (openLevelImmediately) OpenCurrentLevel();
  } else if (returnToStartWhenGameFinished) {
    // Played through, repeating from the start: keep the place in the cycle.
    const int storedSize = static_cast<int>(stored.size());
    if (!stored.empty() && orderSize >= storedSize)
      _currentLevelID = CyclicLevel(storedSize);
    else
      _currentLevelID = ByCounterOrCyclicLevel();
    SetLastRandomLevelID(_currentLevelID);
    if (openLevelImmediately) OpenCurrentLevel();
  } else {
    // Played through, at random: new levels first, else the level the player was on.
    CollectLevelsToPlay(orderSize);
    if (!_levelsToPlay.empty())
      _currentLevelID = _levelsToPlay.front();
    else if (IsPlayable(lastRandomLevelID))
      _currentLevelID = lastRandomLevelID;
    else
      _currentLevelID = RandomLevel();
    SetLastRandomLevelID(_currentLevelID);
    if (openLevelImmediately) OpenCurrentLevel();
  }
  // The chosen level is stored with the new order: the next boot sees an unchanged
  // order and must reopen this level, not the one the old order had.
  SetLastLevelID(_currentLevelID);
  SetLevelOrder(levelOrder);
  SaveData();
}

// --- the level change ------------------------------------------------------------

void LevelManagerBase::ChangeToNextLevel(bool changeLevelImmediately) {
  if (levelOrder.empty()) {
    engine::Log::Error("Level order is empty! No level to open.");
    return;
  }
  const int current = _currentLevelID;

  IncreaseLevelCounter();
  AddLevelToCompletedLevels(current);
  RemoveLevelFromNewOrOrderChangedLevels(current);
  SaveData();

  const int lastRandomLevelID = GetLastRandomLevelID();
  const int previousLevelID = GetPreviousLevelID();
  const std::vector<int> levelsToPlay = GetNewOrOrderChangedLevels();

  const int orderSize = static_cast<int>(levelOrder.size());
  const int position = IndexOf(levelOrder, current);  // -1: not in the order any more
  const bool isLastEntry = position == orderSize - 1;
  int next = current;

  if (lastRandomLevelID >= 0) {
    // The order has been played through.
    SetPreviousLevelID(current);
    if (returnToStartWhenGameFinished)
      next = FirstNonExcludedLevelFrom(isLastEntry ? 0 : position + 1);
    else
      next = !levelsToPlay.empty() ? levelsToPlay.front() : RandomLevel(current);
    SetLastLevelID(next);
    SetLastRandomLevelID(next);
  } else if (!levelsToPlay.empty()) {
    // Still in order: levels added by an order change come first.
    SetPreviousLevelID(current);
    next = levelsToPlay.front();
    SetLastLevelID(next);
  } else if (!isLastEntry) {
    SetPreviousLevelID(current);
    if (returnToStartWhenGameFinished) {
      next = levelOrder[static_cast<std::size_t>(position + 1)].LevelID;
      SetLastLevelID(next);
    } else {
      const auto following = std::find_if(
          levelOrder.begin() + (position + 1), levelOrder.end(),
          [this](const LevelOrderIndex& entry) { return !IsLevelCompleted(entry.LevelID); });
      if (following != levelOrder.end()) {
        next = following->LevelID;
        SetLastLevelID(next);
      } else {
        next = RandomLevel(previousLevelID);
        SetLastLevelID(next);
        SetLastRandomLevelID(next);
      }
    }
  } else {
    // The last level of the order is complete.
    SetPreviousLevelID(current);
    if (returnToStartWhenGameFinished) {
      next = FirstNonExcludedLevelFrom(0);
      SetLastLevelID(next);
      SetLastRandomLevelID(next);
    } else {
      // Stored as the level to open too, so a reboot opens the level chosen here rather than
      // the one just completed.
      next = RandomLevel(GetPreviousLevelID());
      SetLastLevelID(next);
      SetLastRandomLevelID(next);
    }
  }

  _currentLevelID = next;
  SaveData();
  if (changeLevelImmediately) OpenCurrentLevel();
}

// --- choices ---------------------------------------------------------------------

bool LevelManagerBase::IsPlayable(int id) const {
  return IndexOf(levelOrder, id) >= 0 && (!useWithScenes || id >= kFirstLevelBuildIndex);
}

bool LevelManagerBase::IsExcluded(int id) const {
  return Contains(excludedLevelIDsAfterGameFinished, id);
}

int LevelManagerBase::IndexOf(const std::vector<LevelOrderIndex>& order, int id) {
  const auto it = std::find_if(order.begin(), order.end(),
                               [id](const LevelOrderIndex& entry) { return entry.LevelID == id; });
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool LevelManagerBase::SameOrder(const std::vector<LevelOrderIndex>& a,
                                 const std::vector<LevelOrderIndex>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const LevelOrderIndex& x, const LevelOrderIndex& y) { return x.LevelID == y.LevelID; });
}

void LevelManagerBase::CollectLevelsToPlay(int endPosition) {
  _levelsToPlay.clear();
  const int end = std::min(endPosition, static_cast<int>(levelOrder.size()));
  for (int i = 0; i < end; ++i) {
    const int id = levelOrder[static_cast<std::size_t>(i)].LevelID;
    if (!IsExcluded(id) && !IsLevelCompleted(id)) _levelsToPlay.push_back(id);
  }
  AddNewOrOrderChangedLevels(_levelsToPlay);
}

int LevelManagerBase::FirstNonExcludedLevelFrom(int position) const {
  const int size = static_cast<int>(levelOrder.size());
  if (excludedLevelIDsAfterGameFinished.empty())
    return levelOrder[static_cast<std::size_t>(position)].LevelID;
  for (int step = 0; step < size; ++step) {
    const int id = levelOrder[static_cast<std::size_t>((position + step) % size)].LevelID;
    if (!IsExcluded(id)) return id;
  }
  return levelOrder.front().LevelID;
}

int LevelManagerBase::ByCounterLevel() const {
  const int counter = GetLevelCounter();
  // Before the first completion there is no "level at the counter"; wrap as the cyclic
  // choice does rather than read before the start of the order (a stored counter may
  // also be negative).
  if (counter <= 0) return CyclicLevel(static_cast<int>(levelOrder.size()));
  return FirstNonExcludedLevelFrom(counter - 1);
}

int LevelManagerBase::CyclicLevel(int length) const {
  int position = GetLevelCounter() % length - 1;
  if (position < 0) position = length - 1;
  return FirstNonExcludedLevelFrom(position);
}

int LevelManagerBase::ByCounterOrCyclicLevel() const {
  const int size = static_cast<int>(levelOrder.size());
  return size >= GetLevelCounter() ? ByCounterLevel() : CyclicLevel(size);
}

int LevelManagerBase::RandomLevel() {
  _randomCandidates.clear();
  for (const LevelOrderIndex& entry : levelOrder)
    if (!IsExcluded(entry.LevelID)) _randomCandidates.push_back(entry.LevelID);
  if (_randomCandidates.empty()) return RandomEntry();
  return _randomCandidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(_randomCandidates.size())))];
}

int LevelManagerBase::RandomLevel(int previousLevelID) {
  _randomCandidates.clear();
  for (const LevelOrderIndex& entry : levelOrder) {
    const int id = entry.LevelID;
    if (!IsExcluded(id) && id != previousLevelID && id != _currentLevelID)
      _randomCandidates.push_back(id);
  }
  if (_randomCandidates.empty())
    return excludedLevelIDsAfterGameFinished.empty() ? RandomEntry() : previousLevelID;
  return _randomCandidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(_randomCandidates.size())))];
}

int LevelManagerBase::RandomEntry() const {
  return levelOrder[static_cast<std::size_t>(
                        engine::Random::Range(0, static_cast<int>(levelOrder.size())))]
      .LevelID;
}

}  // namespace game
