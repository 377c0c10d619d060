/*
 * Checks how the level manager moves through an ordered list of levels and keeps its progress in
 * the save record. Each test builds a world, then a save manager over an in-memory store, then a
 * level manager that works on that save manager's state. Expectations read the live state, the
 * record read back from the store, or the writer's commit count. A reboot is played by ending one
 * world and building another over the same store, so progress carries over through what was saved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveState.h"
#include "support/StoredSave.h"

using namespace game;

namespace {

using MemoryStore = std::shared_ptr<engine::MemoryKeyValueStore>;

// A save manager over `store`, writing in the calling thread so every write is in the
// store when the call returns.
SaveManager* MakeSaveManager(const MemoryStore& store) {
  engine::Services::Current().Install({.keyValueStore = store});
  // The batch stays open until the function returns, so the write mode is assigned while it is
  // still in force.
  engine::LifecycleBatch batch;
  auto* manager = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
  manager->writeMode = SaveWriter::Mode::Synchronous;
  return manager;
}
// Goes through the singleton, so a save manager must exist first. Compare the result with an
// earlier reading rather than a fixed number, since setup may commit writes of its own.
std::uint64_t WriteCount() {
  return SaveManager::Instance()->Writer()->CommittedCount();
}

// GoogleTest makes a new fixture for each test, so tests never share a store, while successive
// worlds inside one test do.
class LevelManagerTest : public ::testing::Test {
 protected:
  MemoryStore store = std::make_shared<engine::MemoryKeyValueStore>();
};

// Order({2, 3}) yields the entries (2, "Level2") and (3, "Level3"). Names come from the ids alone,
// so two calls with the same ids build matching lists.
std::vector<LevelOrderIndex> Order(std::initializer_list<int> ids) {
  std::vector<LevelOrderIndex> order;
  for (int id : ids) order.emplace_back(id, "Level" + std::to_string(id));
  return order;
}

LevelManager* MakeLevelManager(std::vector<LevelOrderIndex> order, bool returnToStart) {
  engine::LifecycleBatch batch;
  auto* manager = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  manager->levelOrder = std::move(order);
  manager->returnToStartWhenGameFinished = returnToStart;
  return manager;
}

}  // namespace

TEST_F(LevelManagerTest, KeepsTheLevelProgressInTheSaveRecord) {
  engine::World world;
  SaveManager* saves = MakeSaveManager(store);
  LevelManager* levels = MakeLevelManager(Order({2, 3, 4}), true);
  ASSERT_EQ(LevelManager::Instance(), levels);

  levels->CheckLevelChangesAndChangeLevel(true);
  // Held by reference, so the later checks follow the state as it changes, whereas `stored`
  // further down is a copy taken after the level change.
  const SaveState& state = saves->state;
  EXPECT_EQ(levels->CurrentLevelID(), 2);
  EXPECT_FALSE(state.isFirstPlay);
  EXPECT_EQ(state.lastLevelID, 2);
  EXPECT_EQ(state.previousLevelID, 2);
  EXPECT_EQ(state.levelOrder, Order({2, 3, 4}));
  EXPECT_FALSE(testsupport::StoredSave(*store).isFirstPlay);

  levels->ChangeToNextLevel(true);
  EXPECT_EQ(levels->CurrentLevelID(), 3);
  EXPECT_EQ(state.levelCounter, 1);
  EXPECT_EQ(state.completedLevels, (std::vector<int>{2}));
  EXPECT_EQ(state.previousLevelID, 2);
  EXPECT_EQ(state.lastLevelID, 3);
  EXPECT_EQ(state.lastRandomLevelID, 3);  // a fresh save counts as played through
  const SaveState stored = testsupport::StoredSave(*store);
  EXPECT_EQ(stored.levelCounter, 1);
  EXPECT_EQ(stored.lastLevelID, 3);
  EXPECT_EQ(stored.completedLevels, (std::vector<int>{2}));
}

TEST_F(LevelManagerTest, OnlySaveDataWritesTheStore) {
  engine::World world;
  SaveManager* saves = MakeSaveManager(store);
  LevelManager* levels = MakeLevelManager(Order({1, 2}), false);
  // Read after both managers exist, so that writes made during setup do not count against the
  // calls below.
  const std::uint64_t writes = WriteCount();

  // The id 4 is passed twice, yet the single removal further down must leave just {5}.
  levels->AddNewOrOrderChangedLevels({4, 5, 4});
  levels->SetLevelOrder(Order({1}));
  levels->SetLastLevelID(7);
  levels->SetPreviousLevelID(6);
  levels->SetLastRandomLevelID(5);
  levels->SetIsFirstPlay();
  levels->IncreaseLevelCounter();
  levels->AddLevelToCompletedLevels(1);
  // Completing the same level again must not add a second entry: the list is expected to be {1}.
  levels->AddLevelToCompletedLevels(1);
  levels->RemoveLevelFromNewOrOrderChangedLevels(4);
  EXPECT_EQ(WriteCount(), writes);

  const SaveState& state = saves->state;
  EXPECT_EQ(state.newOrOrderChangedLevels, (std::vector<int>{5}));
  EXPECT_EQ(levels->GetLevelOrderFromSaveData(), Order({1}));
  EXPECT_EQ(levels->GetLastLevelID(), 7);
  EXPECT_EQ(levels->GetPreviousLevelID(), 6);
  EXPECT_EQ(levels->GetLastRandomLevelID(), 5);
  EXPECT_FALSE(levels->IsFirstPlay());
  EXPECT_EQ(levels->GetLevelCounter(), 1);
  EXPECT_TRUE(levels->IsLevelCompleted(1));
  EXPECT_EQ(state.completedLevels, (std::vector<int>{1}));
  levels->ClearNewOrOrderChangedLevelsFromSaveData();
  EXPECT_TRUE(levels->GetNewOrOrderChangedLevels().empty());

  // All the changes above reach the store in one commit, which is why the count rises by exactly
  // one.
  levels->SaveData();
  EXPECT_EQ(WriteCount(), writes + 1);
  EXPECT_EQ(testsupport::StoredSave(*store).lastLevelID, 7);
}

TEST_F(LevelManagerTest, ALaterBootWithTheSameOrderReopensTheLastLevel) {
  {
    engine::World world;
    MakeSaveManager(store);
    LevelManager* levels = MakeLevelManager(Order({2, 3, 4}), true);
    levels->CheckLevelChangesAndChangeLevel(true);
    levels->ChangeToNextLevel(true);
    ASSERT_EQ(levels->CurrentLevelID(), 3);
  }
  // The first world has ended with its block, so level 3 can be reopened from the store; starting
  // the order afresh would give 2.
  engine::World world;
  MakeSaveManager(store);
  LevelManager* levels = MakeLevelManager(Order({2, 3, 4}), true);
  levels->CheckLevelChangesAndChangeLevel(true);
  EXPECT_EQ(levels->CurrentLevelID(), 3);
}

// An update reorders the levels; the player boots, quits before finishing the level and
// boots again: both boots open the same level, and the second sees the order unchanged.
TEST_F(LevelManagerTest, AfterAnOrderChangeQuittingAndBootingAgainReopensTheSameLevel) {
  {
    engine::World world;
    MakeSaveManager(store);
    LevelManager* levels = MakeLevelManager(Order({2, 3, 4}), true);
    levels->CheckLevelChangesAndChangeLevel(true);
    levels->ChangeToNextLevel(true);                        // 2 done, on 3
    SaveManager::Instance()->state.lastRandomLevelID = -1;  // still going through the order
    // The line above edits the live state directly, so it needs an explicit save before this world
    // ends, or the next boot would not see the -1.
    SaveManager::Instance()->Save();
  }
  // Declared outside the block so the second boot's choice outlives its world and can be compared
  // with the third's.
  int chosen = 0;
  {
    engine::World world;
    MakeSaveManager(store);
    LevelManager* levels = MakeLevelManager(Order({2, 4, 3, 5}), true);  // the update
    levels->CheckLevelChangesAndChangeLevel(true);
    chosen = levels->CurrentLevelID();
    EXPECT_EQ(chosen, 2);  // by the level counter: not the stored last level 3
  }
  engine::World world;
  MakeSaveManager(store);
  LevelManager* levels = MakeLevelManager(Order({2, 4, 3, 5}), true);
  // Capturing starts after the update's boot, so a mismatch logged there cannot fail the last
  // check; only this boot's comparison counts.
  engine::LogCapture log;
  levels->CheckLevelChangesAndChangeLevel(true);
  EXPECT_EQ(levels->CurrentLevelID(), chosen);
  EXPECT_EQ(testsupport::StoredSave(*store).lastLevelID, chosen);
  EXPECT_FALSE(log.Contains("Level Orders Not Same!"));
}

TEST_F(LevelManagerTest, ASecondManagerRemovesItsObject) {
  engine::World world;
  engine::FrameLoop loop{world};
  MakeSaveManager(store);
  LevelManager* first = MakeLevelManager(Order({1}), false);
  LevelManager* second = MakeLevelManager(Order({1}), false);
  // Taken before the frame runs, while the duplicate is only marked for destruction. After the
  // frame neither this pointer nor `second` may be used.
  engine::GameObject* secondObject = &second->gameObject();
  EXPECT_TRUE(secondObject->IsDestroyPending());
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(LevelManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<LevelManager>().size(), 1u);
}
