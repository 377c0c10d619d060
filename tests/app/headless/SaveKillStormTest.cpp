// The game killed (SIGKILL) at random moments while the bot plays, and started again on the
// same data folder each time, as a crash or a power button would leave it: every stored record
// is readable and whole (a step of play is stored entirely or not at all), none is behind a
// record stored before the kill, and the folder can still finish its level.
//
// The moments are drawn from a seeded generator: a kill comes a random number of milliseconds
// after the game has booted. What must hold does not depend on where a kill lands.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "app/DataStore.h"
#include "game/persistence/Helper.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveState.h"
#include "support/RunProcess.h"
#include "support/TestFolder.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's build runs several times slower: fewer kills, as many kinds of moment.
constexpr int kFolders = 1;
constexpr int kKillsPerFolder = 8;
#else
constexpr int kFolders = 3;
constexpr int kKillsPerFolder = 12;
#endif
constexpr int kLongestRunMs = 400;

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// Where a folder's player stands: what never goes back while the game plays.
struct Progress {
  bool stored = false;
  int levelCounter = 0;
  bool tutorialPassed = false;
  int stageCounter = 0;
  std::set<std::pair<int, int>> unlockedPads;  // (unlock kind, object) inside the level
};

// The folder's stored record, read as the game reads it (while the game runs, too). Fails the
// test for a record that cannot be read, one copied aside as unreadable, or one that holds
// half a step: a pad whose last price is paid (0) but which is not unlocked, which would come
// back at its full price.
Progress ReadProgress(const std::filesystem::path& dir, const std::string& when) {
  SCOPED_TRACE(when);
  Progress p;
  auto store = app::OpenDataStoreReadOnly(dir);
  EXPECT_TRUE(store.Ok()) << store.ErrorMessage();
  if (!store.Ok()) return p;
  const std::string corrupt = std::string(game::SaveManager::kCorruptKeyPrefix) + "1";
  auto copied = (*store)->Has(corrupt);
  EXPECT_TRUE(copied.Ok() && !*copied) << "the game found an unreadable record and kept it aside";
  auto text = (*store)->Get(game::SaveManager::kSaveKey);
  EXPECT_TRUE(text.Ok()) << text.ErrorMessage();
  if (!text.Ok() || !text->has_value()) return p;
  auto xml = game::Helper::Decrypt(**text);
  EXPECT_TRUE(xml.Ok()) << xml.ErrorMessage();
  if (!xml.Ok()) return p;
  auto record = game::Helper::Deserialize(*xml);
  EXPECT_TRUE(record.Ok()) << record.ErrorMessage();
  if (!record.Ok()) return p;
  p.stored = true;
  p.levelCounter = record->levelCounter;
  p.tutorialPassed = record->isTutorialPassed;
  p.stageCounter = record->inLevelSaves.stageCounter;
  for (const game::UnlockTypeUnlockStatueEntry& e :
       record->inLevelSaves.unlockTypeUnlockStatueEntry) {
    EXPECT_FALSE(e.unlockStatue == 0 && e.cost == 0)
        << "a pad paid off but not unlocked: unlock kind " << static_cast<int>(e.unlockType)
        << ", object " << static_cast<int>(e.object);
    if (e.unlockStatue == 1)
      p.unlockedPads.emplace(static_cast<int>(e.unlockType), static_cast<int>(e.object));
  }
  return p;
}

// Fails the test when `now` is behind `before`.
void ExpectNotBehind(const Progress& now, const Progress& before, const std::string& when) {
  SCOPED_TRACE(when);
  if (!before.stored) return;
  ASSERT_TRUE(now.stored) << "the stored record is gone";
  ASSERT_GE(now.levelCounter, before.levelCounter);
  EXPECT_TRUE(now.tutorialPassed || !before.tutorialPassed);
  if (now.levelCounter > before.levelCounter) return;  // a new level starts from nothing
  EXPECT_GE(now.stageCounter, before.stageCounter);
  for (const auto& pad : before.unlockedPads)
    EXPECT_TRUE(now.unlockedPads.contains(pad))
        << "pad " << pad.first << "/" << pad.second << " is locked again";
}

TEST(SaveKillStorm, EveryRecordIsWholeAndNotBehindAndEveryFolderFinishesItsLevel) {
  std::mt19937 random(20261229);
  std::uniform_int_distribution<int> runMs(1, kLongestRunMs);
  std::uniform_int_distribution<int> seeds(1, 1000000);
  test::TestFolder folder;
  for (int f = 0; f < kFolders; ++f) {
    const std::filesystem::path dir = folder.Path() / ("data" + std::to_string(f));
    Progress last;
    for (int kill = 0; kill < kKillsPerFolder; ++kill) {
      const std::string when = "folder " + std::to_string(f) + ", kill " + std::to_string(kill);
      testsupport::RunningThreadline run("--headless --autoplay --frames 10000000 --seed " +
                                         std::to_string(seeds(random)) + " --data-dir " +
                                         Quoted(dir));
      ASSERT_TRUE(run.WaitForLine("Device:")) << when << ": " << run.Wait().output;
      std::this_thread::sleep_for(std::chrono::milliseconds(runMs(random)));
      // What is stored just before the kill: the kill may not take it back.
      const Progress beforeKill = ReadProgress(dir, when + ", before the kill");
      run.Signal(SIGKILL);
      const testsupport::ProcessResult result = run.Wait();
      ASSERT_EQ(run.TerminatingSignal(), SIGKILL) << when << ": " << result.output;
      const Progress afterKill = ReadProgress(dir, when);
      ExpectNotBehind(afterKill, beforeKill, when + ", against the record read before it");
      ExpectNotBehind(afterKill, last, when + ", against the last kill's");
      if (HasFatalFailure()) return;
      last = afterKill;
    }
    // The bot plays on from what the storm left and finishes the level it stands on.
    const testsupport::ProcessResult finish = testsupport::RunThreadline(
        "--headless --autoplay --autoplay-levels 1 --frames 216000 --data-dir " + Quoted(dir));
    EXPECT_EQ(finish.exitCode, 0) << "folder " << f << ": " << finish.output;
    const Progress finished = ReadProgress(dir, "folder " + std::to_string(f) + ", finished");
    EXPECT_GT(finished.levelCounter, last.levelCounter);
  }
}

}  // namespace
