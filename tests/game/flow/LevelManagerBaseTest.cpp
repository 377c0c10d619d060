/*
 * Checks how LevelManagerBase chooses a level, opens it and records it in the save.
 * FakeLevelManager keeps the save fields in memory, and MakeManager sets its configuration before
 * Awake. A test creates an engine::World first, fills the store, calls
 * CheckLevelChangesAndChangeLevel as a boot would, and then, where a level is completed,
 * ChangeToNextLevel. The sign of lastRandomLevelID steers the choice: a negative value means the
 * order is still being followed, while zero or more selects the played-through rules. SaveData
 * copies the store to saved, which shows what a restart would find.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Random.h"
#include "game/flow/LevelManagerBase.h"

using namespace game;

namespace {

// Names each entry after its ID and keeps the sequence, so Order({3, 1}) gives {3, "Level3"} and
// then {1, "Level1"}.
std::vector<LevelOrderIndex> Order(std::initializer_list<int> ids) {
  std::vector<LevelOrderIndex> order;
  for (int id : ids) order.emplace_back(id, "Level" + std::to_string(id));
  return order;
}

std::vector<int> Ids(const std::vector<LevelOrderIndex>& order) {
  std::vector<int> ids;
  for (const auto& entry : order) ids.push_back(entry.LevelID);
  return ids;
}

// The level fields of a save, held in memory.
struct LevelStore {
  bool isFirstPlay = false;
  int lastLevelID = 0;
  int previousLevelID = 0;
  // Negative while the order is still being followed, zero or more once the played-through rules
  // apply. A default store therefore already counts as played through, and tests of the in-order
  // rules set -1.
  int lastRandomLevelID = 0;
  std::vector<int> newOrOrderChangedLevels;
  std::vector<LevelOrderIndex> levelOrder;
  std::vector<int> completedLevels;
  int levelCounter = 0;
  // Compares every field, so one EXPECT_EQ between saved and store catches a change made after the
  // last SaveData.
  friend bool operator==(const LevelStore&, const LevelStore&) = default;
};

// Answers the storage hooks from a plain struct, while the choosing and opening under test stay
// those of the base class.
class FakeLevelManager : public LevelManagerBase {
 public:
  LevelStore store;
  LevelStore saved;  // what the last SaveData wrote
  int saveCount = 0;
  int openCount = 0;

  // Counts the request and then still runs the base version, because the opening tests look at the
  // real effect on level objects and scenes.
  void OpenCurrentLevel() override {
    ++openCount;
    LevelManagerBase::OpenCurrentLevel();
  }

  // Appends only the IDs that are not waiting yet and keeps the sequence: adding {3, 4} to [2, 3]
  // gives [2, 3, 4].
  void AddNewOrOrderChangedLevels(const std::vector<int>& ids) override {
    for (int id : ids)
      if (!Has(store.newOrOrderChangedLevels, id)) store.newOrOrderChangedLevels.push_back(id);
  }
  void SetLevelOrder(const std::vector<LevelOrderIndex>& order) override {
    store.levelOrder = order;
  }
  void SetLastLevelID(int id) override { store.lastLevelID = id; }
  void SetPreviousLevelID(int id) override { store.previousLevelID = id; }
  void SetLastRandomLevelID(int id) override { store.lastRandomLevelID = id; }
  bool IsFirstPlay() const override { return store.isFirstPlay; }
  // Takes no value and can only clear the flag; a test that needs a first play gets it from
  // FreshSave.
  void SetIsFirstPlay() override { store.isFirstPlay = false; }
  std::vector<LevelOrderIndex> GetLevelOrderFromSaveData() const override {
    return store.levelOrder;
  }
  int GetLastRandomLevelID() const override { return store.lastRandomLevelID; }
  int GetLastLevelID() const override { return store.lastLevelID; }
  int GetPreviousLevelID() const override { return store.previousLevelID; }
  std::vector<int> GetNewOrOrderChangedLevels() const override {
    return store.newOrOrderChangedLevels;
  }
  int GetLevelCounter() const override { return store.levelCounter; }
  void IncreaseLevelCounter() override { ++store.levelCounter; }
  bool IsLevelCompleted(int id) const override { return Has(store.completedLevels, id); }
  void AddLevelToCompletedLevels(int id) override {
    if (!Has(store.completedLevels, id)) store.completedLevels.push_back(id);
  }
  void ClearNewOrOrderChangedLevelsFromSaveData() override {
    store.newOrOrderChangedLevels.clear();
  }
  void RemoveLevelFromNewOrOrderChangedLevels(int id) override {
    auto& list = store.newOrOrderChangedLevels;
    // std::remove moves the kept IDs forward in their sequence and returns the new end; erase then
    // cuts off the rest. An ID that is not in the list leaves it unchanged.
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
  }
  void SaveData() override {
    // A full copy, so later edits to store do not show in saved until the next call; tests rely on
    // this to tell written values from values merely set.
    saved = store;
    ++saveCount;
  }

 private:
  static bool Has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

// Filled by position, so the sequence of the fields matters to the tables below: {Order({1, 2, 5,
// 4}), false, {5}} means no return to start and level 5 excluded. Omitted fields keep their
// defaults.
struct Config {
  std::vector<LevelOrderIndex> order = {};
  bool returnToStart = false;
  std::vector<int> excluded = {};
  bool useWithScenes = false;
};

// The batch lasts until the function returns, so the fields are in place when the manager's
// lifecycle calls run. With a null container the manager looks for levels beneath its own object.
FakeLevelManager* MakeManager(const Config& config, engine::GameObject* container = nullptr) {
  engine::LifecycleBatch batch;  // configure before Awake, as a loaded scene would
  auto* manager = engine::GameObject::Create("LevelManager")->AddComponent<FakeLevelManager>();
  manager->levelOrder = config.order;
  manager->returnToStartWhenGameFinished = config.returnToStart;
  manager->excludedLevelIDsAfterGameFinished = config.excluded;
  manager->useWithScenes = config.useWithScenes;
  manager->levelsContainer = container;
  return manager;
}

// A save created fresh: every integer 0 (lastRandomLevelID included), first play.
LevelStore FreshSave() {
  LevelStore store;
  store.isFirstPlay = true;
  return store;
}

}  // namespace

// --- the boot check --------------------------------------------------------------

struct BootCase {
  const char* name;
  Config config;
  // The save before the boot.
  std::vector<LevelOrderIndex> storedOrder;
  int lastLevelID;
  int lastRandomLevelID;
  std::vector<int> completed;
  int levelCounter;
  // Expected after the boot.
  int current;  // stored as last level too, whatever the case
  int expectedLastRandomLevelID;
  // The exact queue after the boot, in sequence. Since each case starts with a leftover 99, an
  // empty list here also means that the leftover was dropped.
  std::vector<int> expectedToPlay;
};

// Each row pairs a stored order with a configured one. If the IDs match, the last level is
// reopened as long as it is in the order. If they differ, the result depends on whether the last
// level kept its place, moved or vanished, on the sign of lastRandomLevelID and on
// returnToStartWhenGameFinished. For example, with [1, 2, 3] stored, [1, 2, 4, 3] configured and 1
// completed, level 2 kept its place: it reopens, and 2, 4 and 3 are queued.
TEST(LevelManagerBase, BootChoosesTheLevelForEveryKindOfOrderChange) {
  // With return to start, levelCounter is a one-based position. In order, [1, 3, 2] with counter 2
  // gives 3, counter 4 wraps to 1, and a zero or negative counter gives the last entry, 2. Played
  // through, the stored length sets the cycle: for three stored levels and [4, 1, 2, 3], counter 7
  // is place 1, level 4, and counter 6 is place 3, level 2. When the order shrank to [2, 1, 3],
  // counter 7 wraps by the new length instead, to place 1, level 2.
  const BootCase cases[] = {
      {"unchanged order reopens the last level",
       {Order({1, 2, 3})},
       Order({1, 2, 3}),
       2,
       -1,
       {1},
       1,
       2,
       -1,
       {}},
      {"unchanged order, played through",
       {Order({1, 2, 3})},
       Order({1, 2, 3}),
       3,
       1,
       {1, 2, 3},
       7,
       3,
       1,
       {}},
      {"last level kept its place, new levels queued",
       {Order({1, 2, 4, 3})},
       Order({1, 2, 3}),
       2,
       -1,
       {1},
       1,
       2,
       -1,
       {2, 4, 3}},
      {"last level kept its place once played through, excluded not queued",
       {Order({1, 2, 5, 4}), false, {5}},
       Order({1, 2, 3}),
       2,
       2,
       {1, 2},
       9,
       2,
       2,
       {4}},
      {"[1,2,3] stored, [1,3,2] configured: level 2 moved",
       {Order({1, 3, 2})},
       Order({1, 2, 3}),
       2,
       -1,
       {1},
       1,
       2,
       -1,
       {3}},
      {"in order, return to start: by counter",
       {Order({1, 3, 2}), true},
       Order({1, 2, 3}),
       2,
       -1,
       {1, 2},
       2,
       3,
       -1,
       {}},
      {"in order, return to start: by counter, excluded moves on",
       {Order({1, 3, 2}), true, {3}},
       Order({1, 2, 3}),
       2,
       -1,
       {1},
       2,
       2,
       -1,
       {}},
      {"in order, return to start: cyclic past the end",
       {Order({1, 3, 2}), true},
       Order({1, 2, 3}),
       2,
       -1,
       {},
       4,
       1,
       -1,
       {}},
      {"in order, return to start: before any completion, the last entry",
       {Order({1, 3, 2}), true},
       Order({1, 2, 3}),
       2,
       -1,
       {},
       0,
       2,
       -1,
       {}},
      {"last level moved: levels before its new place queued",
       {Order({4, 1, 5, 2, 3})},
       Order({1, 2, 3}),
       2,
       -1,
       {1},
       1,
       2,
       -1,
       {4, 5}},
      {"last level removed: first level still to play",
       {Order({1, 2, 3})},
       Order({1, 5, 2}),
       5,
       -1,
       {1},
       2,
       2,
       -1,
       {2, 3}},
      {"last level removed, nothing left: random non-excluded",
       {Order({1, 2, 3}), false, {1, 3}},
       Order({1, 5, 2}),
       5,
       -1,
       {2},
       2,
       2,
       2,
       {}},
      {"played through, return to start: place in the stored cycle",
       {Order({4, 1, 2, 3}), true},
       Order({1, 2, 3}),
       3,
       3,
       {1, 2, 3},
       7,
       4,
       4,
       {}},
      {"played through, return to start: excluded moves on",
       {Order({4, 1, 2, 3}), true, {4}},
       Order({1, 2, 3}),
       3,
       3,
       {1, 2, 3},
       7,
       1,
       1,
       {}},
      {"played through, return to start: counter a multiple of the stored length",
       {Order({4, 1, 2, 3}), true},
       Order({1, 2, 3}),
       3,
       3,
       {1, 2, 3},
       6,
       2,
       2,
       {}},
      {"played through, return to start: order shrank, by counter",
       {Order({2, 1, 3}), true},
       Order({1, 2, 3, 4}),
       2,
       2,
       {1, 2, 3, 4},
       2,
       1,
       1,
       {}},
      {"played through, return to start: order shrank, cyclic",
       {Order({2, 1, 3}), true},
       Order({1, 2, 3, 4}),
       2,
       2,
       {1, 2, 3, 4},
       7,
       2,
       2,
       {}},
      {"played through, random: new level first",
       {Order({1, 3, 2, 4})},
       Order({1, 2, 3}),
       2,
       2,
       {1, 2, 3},
       5,
       4,
       4,
       {4}},
      {"played through, random: nothing new, the last random level",
       {Order({1, 3, 2, 4})},
       Order({1, 2, 3}),
       2,
       2,
       {1, 2, 3, 4},
       5,
       2,
       2,
       {}},
      {"played through, random: last random level gone, random non-excluded",
       {Order({1, 3, 4}), false, {1, 3}},
       Order({1, 2, 3}),
       2,
       2,
       {1, 3, 4},
       5,
       4,
       4,
       {}},
      {"unchanged order, last level not in it: chosen as for a removed one",
       {Order({1, 2, 3})},
       Order({1, 2, 3}),
       9,
       -1,
       {1},
       1,
       2,
       -1,
       {2, 3}},
      {"unchanged order, played through, last level not in it: the last random level",
       {Order({1, 2, 3})},
       Order({1, 2, 3}),
       9,
       2,
       {1, 2, 3},
       5,
       2,
       2,
       {}},
      {"in order, return to start: a negative stored counter, the last entry",
       {Order({1, 3, 2}), true},
       Order({1, 2, 3}),
       2,
       -1,
       {},
       std::numeric_limits<int>::min(),
       2,
       -1,
       {}},
  };
  for (const BootCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    FakeLevelManager* manager = MakeManager(c.config);
    LevelStore& s = manager->store;
    s.levelOrder = c.storedOrder;
    s.lastLevelID = c.lastLevelID;
    // No order here contains 77, so finding it unchanged afterwards shows that these boots leave
    // previousLevelID alone.
    s.previousLevelID = 77;
    s.lastRandomLevelID = c.lastRandomLevelID;
    s.completedLevels = c.completed;
    s.levelCounter = c.levelCounter;
    s.newOrOrderChangedLevels = {99};  // left over from an earlier boot

    manager->CheckLevelChangesAndChangeLevel(true);

    EXPECT_EQ(manager->CurrentLevelID(), c.current);
    EXPECT_EQ(manager->openCount, 1);
    EXPECT_EQ(s.lastLevelID, c.current);
    EXPECT_EQ(s.previousLevelID, 77);
    EXPECT_EQ(s.lastRandomLevelID, c.expectedLastRandomLevelID);
    EXPECT_EQ(s.newOrOrderChangedLevels, c.expectedToPlay);
    // The configured order replaces the stored one; otherwise the next boot would see the same
    // difference and choose again.
    EXPECT_EQ(s.levelOrder, c.config.order);
    EXPECT_EQ(s.levelCounter, c.levelCounter);
    EXPECT_EQ(s.completedLevels, c.completed);
    EXPECT_EQ(manager->saved, s);  // everything it changed is written
  }
}

TEST(LevelManagerBase, FirstPlayStartsAtTheFirstLevelAndClearsTheFlag) {
  engine::World world;
  FakeLevelManager* manager = MakeManager({Order({3, 1, 2})});
  manager->store = FreshSave();
  engine::LogCapture log;
  manager->CheckLevelChangesAndChangeLevel(false);
  EXPECT_EQ(manager->CurrentLevelID(), 3);
  EXPECT_EQ(manager->openCount, 0);  // not asked to open
  EXPECT_FALSE(manager->store.isFirstPlay);
  EXPECT_EQ(manager->store.lastLevelID, 3);
  EXPECT_EQ(manager->store.previousLevelID, 3);
  EXPECT_EQ(manager->store.levelOrder, Order({3, 1, 2}));
  EXPECT_EQ(manager->saved, manager->store);
  EXPECT_TRUE(log.Contains("Is First Play!"));
  // The fresh save's stored order is empty and so differs from [3, 1, 2], yet a first play is not
  // treated as an order change.
  EXPECT_FALSE(log.Contains("Level Orders Not Same!"));
}

TEST(LevelManagerBase, StartLevelSettingAlwaysOpensItAndKeepsTheFirstPlayFlag) {
  engine::World world;
  FakeLevelManager* manager = MakeManager({Order({1, 2, 3})});
  manager->store = FreshSave();
  manager->SetStartWithStartLevel(true, 2);
  manager->CheckLevelChangesAndChangeLevel(false);
  EXPECT_EQ(manager->CurrentLevelID(), 2);
  EXPECT_EQ(manager->openCount, 1);  // whatever the caller asked
  EXPECT_TRUE(manager->store.isFirstPlay);
  EXPECT_EQ(manager->store.lastLevelID, 2);
  EXPECT_EQ(manager->store.previousLevelID, 2);
  EXPECT_EQ(manager->saved, manager->store);
}

TEST(LevelManagerBase, OrderChangeIsLoggedAndOnlyTheIdentitiesCount) {
  engine::World world;
  FakeLevelManager* manager = MakeManager({Order({1, 2, 3})});
  // Same IDs in the same sequence with two other names: not a change, so level 3 is reopened as
  // the last level.
  manager->store.levelOrder = {{1, "Renamed"}, {2, "Level2"}, {3, "Other"}};
  manager->store.lastLevelID = 3;
  {
    engine::LogCapture log;
    manager->CheckLevelChangesAndChangeLevel(false);
    EXPECT_FALSE(log.Contains("Level Orders Not Same!"));
    EXPECT_EQ(manager->CurrentLevelID(), 3);
  }
  manager->levelOrder = Order({1, 2});
  engine::LogCapture log;
  manager->CheckLevelChangesAndChangeLevel(false);
  EXPECT_TRUE(log.Contains("Level Orders Not Same!"));
}

// --- the level change ------------------------------------------------------------

struct ChangeCase {
  const char* name;
  Config config;
  // The save when the level is completed (the current level is lastLevelID).
  int current;
  int previousLevelID;
  int lastRandomLevelID;
  std::vector<int> completed;
  std::vector<int> toPlay;
  // Expected after the change.
  int next;
  int expectedLastLevelID;
  // The level just completed in each row, not the previousLevelID from before: completing 2 after
  // 1 leaves 2 here.
  int expectedPreviousLevelID;
  // Stays negative as long as the next level comes from following the order or from the queue. A
  // wrap at the last entry or a random pick stores the chosen ID, and from then on the
  // played-through rules hold.
  int expectedLastRandomLevelID;
  // A level leaves the queue when it is completed, not when it is chosen: completing 1 with {1, 3}
  // queued picks 3 and leaves {3}.
  std::vector<int> expectedToPlay;
};

// Completes one level per row and compares the save afterwards. Where a random rule applies, the
// row is built so that a single level qualifies, which keeps the expectation exact without a seed:
// in [1, 2, 3], after 1 and now 2, only 3 differs from both.
TEST(LevelManagerBase, ChangeToNextLevelFollowsTheOrderThenRepeatsIt) {
  // Rows with lastRandomLevelID -1 follow the order; from 1 in [1, 2, 3, 4] with 2 completed, 3 is
  // next. With return to start completed levels are not skipped, so 2 leads to 3 even if 3 is
  // done. In the played-through rows, return to start walks the order in a circle and passes over
  // excluded IDs; without it, queued levels come first and then a random one other than the level
  // just completed. If exclusion leaves no other level, the current one is played again.
  const ChangeCase cases[] = {
      {"in order: the next level", {Order({1, 2, 3})}, 1, 1, -1, {}, {}, 2, 2, 1, -1, {}},
      {"in order: completed levels are skipped",
       {Order({1, 2, 3, 4})},
       1,
       1,
       -1,
       {2},
       {},
       3,
       3,
       1,
       -1,
       {}},
      {"in order: all following completed, random but not the previous one",
       {Order({1, 2, 3})},
       2,
       1,
       -1,
       {3},
       {},
       3,
       3,
       2,
       3,
       {}},
      {"in order, return to start: the following entry even when completed",
       {Order({1, 2, 3}), true},
       2,
       1,
       -1,
       {3},
       {},
       3,
       3,
       2,
       -1,
       {}},
      {"in order: levels still to be played come first",
       {Order({1, 2, 3})},
       1,
       1,
       -1,
       {},
       {1, 3},
       3,
       3,
       1,
       -1,
       {3}},
      {"in order, current level not in the order: from the start",
       {Order({1, 2, 3})},
       9,
       1,
       -1,
       {1},
       {},
       2,
       2,
       9,
       -1,
       {}},
      {"last entry, return to start",
       {Order({1, 2, 3}), true},
       3,
       2,
       -1,
       {1, 2},
       {},
       1,
       1,
       3,
       1,
       {}},
      {"last entry, return to start, excluded first",
       {Order({1, 2, 3}), true, {1}},
       3,
       2,
       -1,
       {},
       {},
       2,
       2,
       3,
       2,
       {}},
      {"last entry, random: stored as the last level and the last random level",
       {Order({2, 3})},
       3,
       2,
       -1,
       {2},
       {},
       2,
       2,
       3,
       2,
       {}},
      {"played through, return to start: after the last comes the first",
       {Order({2, 3, 4}), true},
       4,
       3,
       0,
       {},
       {},
       2,
       2,
       4,
       2,
       {}},
      {"played through, return to start: then the second",
       {Order({2, 3, 4}), true},
       2,
       4,
       2,
       {},
       {},
       3,
       3,
       2,
       3,
       {}},
      {"played through, return to start: excluded skipped",
       {Order({2, 3, 4}), true, {3}},
       2,
       4,
       2,
       {},
       {},
       4,
       4,
       2,
       4,
       {}},
      {"played through, return to start: unknown level goes to the first",
       {Order({2, 3, 4}), true},
       9,
       4,
       2,
       {},
       {},
       2,
       2,
       9,
       2,
       {}},
      {"played through, random: levels still to be played first",
       {Order({1, 2, 3})},
       1,
       3,
       2,
       {},
       {5, 2},
       5,
       5,
       1,
       5,
       {5, 2}},
      {"played through, random: never the level just completed",
       {Order({1, 2})},
       1,
       2,
       1,
       {},
       {},
       2,
       2,
       1,
       2,
       {}},
      {"played through, random: every other level excluded gives the previous (= current)",
       {Order({1, 2, 3}), false, {2, 3}},
       1,
       3,
       1,
       {},
       {},
       1,
       1,
       1,
       1,
       {}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    FakeLevelManager* manager = MakeManager(c.config);
    LevelStore& s = manager->store;
    s.levelOrder = c.config.order;  // unchanged order: the boot reopens lastLevelID
    s.lastLevelID = c.current;
    s.previousLevelID = c.previousLevelID;
    s.lastRandomLevelID = c.lastRandomLevelID;
    s.completedLevels = c.completed;
    s.levelCounter = 4;
    if (std::none_of(c.config.order.begin(), c.config.order.end(),
                     [&](const LevelOrderIndex& e) { return e.LevelID == c.current; })) {
      // The boot never makes a level outside the order current; the start level setting does.
      manager->SetStartWithStartLevel(true, c.current);
      manager->CheckLevelChangesAndChangeLevel(false);
      manager->SetStartWithStartLevel(false, 0);
      // The start level setting opens its level even when false is passed, so the count must
      // restart for the single opening expected below.
      manager->openCount = 0;
      // The forced start also overwrote previousLevelID with the opened level; the row's value has
      // to be put back.
      s.previousLevelID = c.previousLevelID;
    } else {
      manager->CheckLevelChangesAndChangeLevel(false);
    }
    // A row whose setup did not reach the wanted level would make the later checks meaningless. A
    // failed assertion leaves the whole test, so the rows after it do not run.
    ASSERT_EQ(manager->CurrentLevelID(), c.current);
    // Set after the boot, because a boot over an unchanged order empties the queue.
    s.newOrOrderChangedLevels = c.toPlay;

    manager->ChangeToNextLevel(true);

    EXPECT_EQ(manager->CurrentLevelID(), c.next);
    EXPECT_EQ(manager->openCount, 1);
    EXPECT_EQ(s.levelCounter, 5);
    EXPECT_NE(std::find(s.completedLevels.begin(), s.completedLevels.end(), c.current),
              s.completedLevels.end());
    EXPECT_EQ(s.lastLevelID, c.expectedLastLevelID);
    EXPECT_EQ(s.previousLevelID, c.expectedPreviousLevelID);
    EXPECT_EQ(s.lastRandomLevelID, c.expectedLastRandomLevelID);
    EXPECT_EQ(s.newOrOrderChangedLevels, c.expectedToPlay);
    EXPECT_EQ(manager->saved, s);
  }
}

TEST(LevelManagerBase, CompletedLevelIsRecordedOnceAndCounted) {
  engine::World world;
  FakeLevelManager* manager = MakeManager({Order({1, 2}), true});
  manager->store = FreshSave();
  manager->CheckLevelChangesAndChangeLevel(false);
  // The order of two repeats, so the levels completed are 1, 2, 1 and 2: four counts, but only two
  // entries in the completed list.
  for (int i = 0; i < 4; ++i) manager->ChangeToNextLevel(false);
  EXPECT_EQ(manager->store.levelCounter, 4);
  EXPECT_EQ(manager->store.completedLevels, (std::vector<int>{1, 2}));
  EXPECT_EQ(manager->openCount, 0);
}

TEST(LevelManagerBase, FreshSaveFollowsThePlayedThroughRulesFromTheFirstChange) {
  // lastRandomLevelID starts at 0, not negative: the first change after level 1 is not
  // "the next level in order" but a random one (and is recorded as a random pick).
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::World world;
    world.RandomData().Seed(seed);
    FakeLevelManager* manager = MakeManager({Order({1, 2, 3})});
    manager->store = FreshSave();
    manager->CheckLevelChangesAndChangeLevel(true);
    ASSERT_EQ(manager->CurrentLevelID(), 1);
    manager->ChangeToNextLevel(true);
    const int next = manager->CurrentLevelID();
    EXPECT_NE(next, 1);
    EXPECT_EQ(manager->store.lastRandomLevelID, next);
    EXPECT_EQ(manager->store.lastLevelID, next);
    EXPECT_EQ(manager->store.previousLevelID, 1);
    seen.insert(next);
  }
  // If the order were followed, 2 would come up every time; finding 3 as well shows that the first
  // change already picks at random.
  EXPECT_EQ(seen, (std::set<int>{2, 3}));

  // With return to start the order is followed, but still as a played-through order.
  engine::World world;
  FakeLevelManager* manager = MakeManager({Order({1, 2, 3}), true});
  manager->store = FreshSave();
  manager->CheckLevelChangesAndChangeLevel(true);
  manager->ChangeToNextLevel(true);
  EXPECT_EQ(manager->CurrentLevelID(), 2);
  EXPECT_EQ(manager->store.lastRandomLevelID, 2);
}

TEST(LevelManagerBase, ReturnToStartCyclesThroughTheOrder) {
  engine::World world;
  FakeLevelManager* manager = MakeManager({Order({2, 3, 4}), true});
  manager->store = FreshSave();
  manager->CheckLevelChangesAndChangeLevel(true);
  std::vector<int> played{manager->CurrentLevelID()};
  // Five changes after the boot make two rounds of three levels, so the wrap from 4 back to 2 is
  // seen once.
  for (int i = 0; i < 5; ++i) {
    manager->ChangeToNextLevel(true);
    played.push_back(manager->CurrentLevelID());
  }
  EXPECT_EQ(played, (std::vector<int>{2, 3, 4, 2, 3, 4}));

  // The same from a save still going through the order (last random level negative).
  engine::World world2;
  FakeLevelManager* inOrder = MakeManager({Order({2, 3, 4}), true});
  inOrder->store.levelOrder = Order({2, 3, 4});
  inOrder->store.lastLevelID = 4;
  // The first change leaves the last entry and wraps to 2, which stores a non-negative last random
  // level; the second, from 2 to 3, therefore runs under the played-through rules.
  inOrder->store.lastRandomLevelID = -1;
  inOrder->CheckLevelChangesAndChangeLevel(true);
  inOrder->ChangeToNextLevel(true);
  EXPECT_EQ(inOrder->CurrentLevelID(), 2);
  inOrder->ChangeToNextLevel(true);
  EXPECT_EQ(inOrder->CurrentLevelID(), 3);
}

TEST(LevelManagerBase, RandomChoiceNeverRepeatsTheLevelJustCompleted) {
  struct Start {
    int lastRandomLevelID;  // -1: still in order (ends through the "last entry" rule)
    std::vector<int> excluded;
  };
  // Starts played through or in order, each without and with an exclusion. An in-order start
  // reaches the random rule by running out of following levels: without an exclusion, three
  // changes lead from 1 through 2 and 3 to 4, and the next one has to pick.
  const Start starts[] = {{0, {}}, {-1, {}}, {0, {4}}, {-1, {1}}};
  for (const Start& start : starts) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      engine::World world;
      world.RandomData().Seed(seed);
      FakeLevelManager* manager = MakeManager({Order({1, 2, 3, 4}), false, start.excluded});
      manager->store.levelOrder = Order({1, 2, 3, 4});
      manager->store.lastLevelID = 1;
      manager->store.lastRandomLevelID = start.lastRandomLevelID;
      manager->CheckLevelChangesAndChangeLevel(true);
      for (int i = 0; i < 12; ++i) {
        const int completed = manager->CurrentLevelID();
        manager->ChangeToNextLevel(true);
        ASSERT_NE(manager->CurrentLevelID(), completed) << "seed " << seed << ", change " << i;
      }
    }
  }
}

TEST(LevelManagerBase, RandomPickAfterTheOrderAvoidsTheLevelPlayedBefore) {
  // Still in order, every following level completed: the pick differs from the level
  // completed now and from the one played before it.
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    engine::World world;
    world.RandomData().Seed(seed);
    FakeLevelManager* manager = MakeManager({Order({1, 2, 3})});
    manager->store.levelOrder = Order({1, 2, 3});
    manager->store.lastLevelID = 2;
    // Level 2 is completed by the change and 3 was played before it, so 1 is the only candidate
    // for all thirty seeds.
    manager->store.previousLevelID = 3;
    manager->store.lastRandomLevelID = -1;
    manager->store.completedLevels = {3};
    manager->CheckLevelChangesAndChangeLevel(false);
    manager->ChangeToNextLevel(false);
    ASSERT_EQ(manager->CurrentLevelID(), 1) << "seed " << seed;
  }
}

TEST(LevelManagerBase, ASeedFixesTheRandomLevels) {
  auto run = [](std::uint64_t seed) {
    engine::World world;
    world.RandomData().Seed(seed);
    FakeLevelManager* manager = MakeManager({Order({1, 2, 3, 4, 5})});
    manager->store = FreshSave();
    manager->CheckLevelChangesAndChangeLevel(true);
    std::vector<int> played;
    for (int i = 0; i < 20; ++i) {
      manager->ChangeToNextLevel(true);
      played.push_back(manager->CurrentLevelID());
    }
    return played;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(LevelManagerBase, EmptyOrderIsReportedAndChangesNothing) {
  engine::World world;
  FakeLevelManager* manager = MakeManager({});
  manager->store = FreshSave();
  engine::LogCapture log;
  manager->CheckLevelChangesAndChangeLevel(true);
  manager->ChangeToNextLevel(true);
  EXPECT_EQ(log.Count("Level order is empty! No level to open."), 2u);
  // The change counts no completion either: levelCounter is still 0 and the first-play flag is
  // still set.
  EXPECT_EQ(manager->store, FreshSave());
  EXPECT_EQ(manager->openCount, 0);
}

// --- opening ---------------------------------------------------------------------

TEST(LevelManagerBase, OpensOnlyTheCurrentLevelUnderTheContainer) {
  engine::World world;
  engine::GameObject* container = engine::GameObject::Create("Levels");
  std::vector<Level*> levels;
  for (int id : {1, 2, 3}) {
    auto* go = engine::GameObject::Create("Level" + std::to_string(id), &container->transform());
    Level* level = go->AddComponent<Level>();
    level->SetLevelID(id);
    levels.push_back(level);
  }
  levels[1]->gameObject().SetActive(false);  // inactive levels are found too
  FakeLevelManager* manager = MakeManager({Order({1, 2, 3})}, container);
  ASSERT_EQ(manager->Levels().size(), 3u);

  manager->store.levelOrder = Order({1, 2, 3});
  manager->store.lastLevelID = 2;
  manager->store.lastRandomLevelID = -1;
  // The stored order matches, so level 2 reopens: its object, inactive until now, is switched on
  // and the other two are switched off.
  manager->CheckLevelChangesAndChangeLevel(true);
  EXPECT_FALSE(levels[0]->gameObject().ActiveSelf());
  EXPECT_TRUE(levels[1]->gameObject().ActiveSelf());
  EXPECT_FALSE(levels[2]->gameObject().ActiveSelf());

  manager->ChangeToNextLevel(false);  // chosen, not opened
  EXPECT_EQ(manager->CurrentLevelID(), 3);
  EXPECT_TRUE(levels[1]->gameObject().ActiveSelf());
  manager->OpenCurrentLevel();
  EXPECT_FALSE(levels[1]->gameObject().ActiveSelf());
  EXPECT_TRUE(levels[2]->gameObject().ActiveSelf());

  manager->SetLevels({levels[0]});  // a level with no Level object: nothing is active
  engine::LogCapture log;
  manager->OpenCurrentLevel();
  EXPECT_FALSE(levels[0]->gameObject().ActiveSelf());
  EXPECT_TRUE(log.Contains("No Level object has the current LevelID => 3"));
}

TEST(LevelManagerBase, WithoutAContainerTheLevelsAreUnderTheManager) {
  engine::World world;
  engine::GameObject* root = engine::GameObject::Create("LevelManager");
  Level* level = engine::GameObject::Create("Level", &root->transform())->AddComponent<Level>();
  FakeLevelManager* manager;
  {
    // Holds back Awake until levelOrder is set. The level was parented to the root before the
    // component was added, so it is there to be found.
    engine::LifecycleBatch batch;
    manager = root->AddComponent<FakeLevelManager>();
    manager->levelOrder = Order({1});
  }
  ASSERT_EQ(manager->Levels().size(), 1u);
  EXPECT_EQ(manager->Levels()[0].Get(), level);
}

TEST(LevelManagerBase, LevelsAsScenesLoadByBuildIndex) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::SceneManager& scenes = world.Scenes();
  // The LevelID doubles as the build index here. Index 0 is the boot scene, and no scene is
  // registered for 7, the last entry of the order below.
  scenes.Register(0, "Boot", [](engine::Scene&) {});
  scenes.Register(2, "Level2", [](engine::Scene&) { engine::GameObject::Create("Floor2"); });
  scenes.Register(3, "Level3", [](engine::Scene&) { engine::GameObject::Create("Floor3"); });
  ASSERT_TRUE(scenes.LoadSceneImmediate(0));
  FakeLevelManager* manager = MakeManager({Order({2, 3, 7}), false, {}, true});
  manager->store = FreshSave();

  manager->CheckLevelChangesAndChangeLevel(true);
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 2);
  ASSERT_NE(engine::FindObjectOfType<FakeLevelManager>(), nullptr);  // survives the load

  // A fresh save holds 0 here, which would make the next level a random pick; -1 makes it the
  // following entry, 3.
  manager->store.lastRandomLevelID = -1;
  manager->ChangeToNextLevel(true);
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 3);
  EXPECT_NE(engine::GameObject::Find("Floor3"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Floor2"), nullptr);

  engine::LogCapture log;
  manager->ChangeToNextLevel(true);  // 7 is past the end of the build
  loop.RunFrame(1 / 60.f);
  // The choice moves on to 7 although nothing can be loaded for it; the scene of level 3 stays
  // open.
  EXPECT_EQ(manager->CurrentLevelID(), 7);
  EXPECT_TRUE(log.Contains("Current Level Is Not In The Build Settings! LevelID => 7"));
  EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 3);
  EXPECT_NE(engine::GameObject::Find("Floor3"), nullptr);
}

// After an order change the boot stores the level it chose: quitting before the level is
// finished and booting again opens that same level, with the order now unchanged.
TEST(LevelManagerBase, AfterAnOrderChangeTheNextBootReopensTheChosenLevel) {
  // Every case starts from a stored [2, 3, 4] and a configured order for which the boot must give
  // up the last level. In b, counter 2 gives the second entry of [2, 4, 3], level 4. In e, counter
  // 7 over three stored levels is place 1, level 5. In d and f the pick is random: 2 or 3 in d, 2
  // or 4 in f.
  const struct {
    const char* name;
    Config config;
    int lastLevelID;
    int lastRandomLevelID;
    std::vector<int> completed;
    int levelCounter;
  } cases[] = {
      {"b: in order, return to start", {Order({2, 4, 3}), true}, 3, -1, {2}, 2},
      {"d: last level removed, nothing left: random", {Order({2, 3})}, 5, -1, {2, 3}, 2},
      {"e: played through, return to start", {Order({5, 2, 3, 4}), true}, 4, 3, {2, 3, 4}, 7},
      {"f: played through, random", {Order({2, 4})}, 3, 3, {2, 3, 4}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    engine::Random::InitState(11);
    FakeLevelManager* first = MakeManager(c.config);
    first->store.levelOrder = Order({2, 3, 4});
    first->store.lastLevelID = c.lastLevelID;
    first->store.lastRandomLevelID = c.lastRandomLevelID;
    first->store.completedLevels = c.completed;
    first->store.levelCounter = c.levelCounter;
    first->CheckLevelChangesAndChangeLevel(true);
    const int chosen = first->CurrentLevelID();
    // Had the boot kept the old level, reopening it would prove nothing about storing the choice.
    ASSERT_NE(chosen, c.lastLevelID);

    FakeLevelManager* second = MakeManager(c.config);  // the game started again
    // Taken from saved and not from store: a restart finds only what was written.
    second->store = first->saved;
    engine::LogCapture log;
    second->CheckLevelChangesAndChangeLevel(true);
    EXPECT_EQ(second->CurrentLevelID(), chosen);
    // The first boot stored the configured order, so the second sees no change and has no reason
    // to choose again.
    EXPECT_FALSE(log.Contains("Level Orders Not Same!"));
  }
}

TEST(LevelManagerBase, AfterTheLastLevelOfTheOrderTheNextBootReopensTheRandomPick) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    engine::World world;
    world.RandomData().Seed(seed);
    FakeLevelManager* first = MakeManager({Order({1, 2, 3})});
    first->store.levelOrder = Order({1, 2, 3});
    first->store.lastLevelID = 3;  // the last entry, still in order
    first->store.lastRandomLevelID = -1;
    first->CheckLevelChangesAndChangeLevel(false);
    // After 3 the order has no further entry, so the pick is 1 or 2. It has to land in lastLevelID
    // as well as in lastRandomLevelID, because the boot reopens the former.
    first->ChangeToNextLevel(false);
    const int chosen = first->CurrentLevelID();
    ASSERT_NE(chosen, 3);
    EXPECT_EQ(first->saved.lastLevelID, chosen);

    FakeLevelManager* second = MakeManager({Order({1, 2, 3})});  // the game started again
    second->store = first->saved;
    second->CheckLevelChangesAndChangeLevel(false);
    EXPECT_EQ(second->CurrentLevelID(), chosen);
  }
}

TEST(LevelManagerBase, AStoredLevelOutsideTheOrderNeverReloadsTheBootScene) {
  // None of the three is in the order [2, 3]. 0 is the build index of the boot scene, so opening
  // the stored value directly would load that scene again; 1 and 9 have no scene registered.
  for (int stored : {0, 1, 9}) {
    SCOPED_TRACE(stored);
    engine::World world;
    engine::FrameLoop loop{world};
    engine::SceneManager& scenes = world.Scenes();
    scenes.Register(0, "Boot", [](engine::Scene&) { engine::GameObject::Create("BootThing"); });
    scenes.Register(2, "Level2", [](engine::Scene&) {});
    scenes.Register(3, "Level3", [](engine::Scene&) {});
    ASSERT_TRUE(scenes.LoadSceneImmediate(0));
    FakeLevelManager* manager = MakeManager({Order({2, 3}), false, {}, true});
    manager->store.levelOrder = Order({2, 3});
    manager->store.lastLevelID = stored;
    manager->store.lastRandomLevelID = -1;

    engine::LogCapture log;
    manager->CheckLevelChangesAndChangeLevel(true);
    loop.RunFrame(1 / 60.f);
    EXPECT_EQ(manager->CurrentLevelID(), 2);
    EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 2);
    EXPECT_EQ(manager->saved.lastLevelID, 2);
    EXPECT_TRUE(log.Contains("Stored lastLevelID " + std::to_string(stored) +
                             " is not a playable level; choosing the level to open"));
  }
}

// --- the order text --------------------------------------------------------------

TEST(LevelManagerBase, OrderTextRoundTripsAndRejectsBadLines) {
  engine::World world;
  FakeLevelManager* manager = MakeManager({{{4, "Denim"}, {2, "Silk: blue"}, {9, ""}}});
  // One line per entry: the ID, a colon and the name. A colon within a name is written as it is,
  // and an empty name still gives its line.
  EXPECT_EQ(manager->LevelOrderText(), "4:Denim\n2:Silk: blue\n9:\n");

  manager->SetLevelOrderText("5:Five\r\n\n 6 :Six\n");
  manager->UpdateLevelOrderFromLevelOrderText();
  EXPECT_EQ(manager->LevelOrder(), (std::vector<LevelOrderIndex>{{5, "Five"}, {6, "Six"}}));

  // In turn: an ID that is a word, a missing colon, an empty ID, and a number followed by a
  // letter.
  for (const char* bad : {"5:Five\nsix:Six\n", "5 Five\n", ":NoId\n", "5x:Five\n"}) {
    SCOPED_TRACE(bad);
    manager->SetLevelOrderText(bad);
    engine::LogCapture log;
    manager->UpdateLevelOrderFromLevelOrderText();
    EXPECT_EQ(Ids(manager->LevelOrder()), (std::vector<int>{5, 6}));
    EXPECT_TRUE(log.ContainsFragment("Level order text, line "));
  }
  manager->CreateLevelOrderText();
  EXPECT_EQ(manager->LevelOrderText(), "5:Five\n6:Six\n");
}
