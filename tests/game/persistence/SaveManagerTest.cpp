/*
 * Runs the save manager inside a real world against an in-memory store, and checks both the record
 * it holds and the text it leaves in the store. A test prepares the store, creates the manager,
 * changes the record through it, and then reads the store back by decrypting and parsing the text.
 * Changes become pending and are written when the frame ends, so the helper that reads the record
 * back ends a frame first. Store flush counts show when a write happened and when it did not. The
 * fixture shares one world and one store between its helpers, and the store and write mode must be
 * chosen before the manager is created.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameEnd.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/persistence/Helper.h"
#include "game/persistence/SaveManager.h"
#include "support/SaveVectors.h"

namespace {

using namespace game;
using engine::MemoryKeyValueStore;
using Enums::ObjectName;
using Enums::UnlockType;
using Mode = SaveWriter::Mode;

// A store that refuses to write some keys, as a full disk would.
class RefusingStore final : public engine::KeyValueStore {
 public:
  // Only writes under the given key prefix fail; reads, deletes and writes to other keys pass
  // through to the inner store. A test can therefore make the backup copy fail while the save key
  // itself would still accept a write.
  explicit RefusingStore(std::string refusedPrefix) : _refused(std::move(refusedPrefix)) {}
  // Public so that a test can seed and inspect the contents directly, without going through the
  // refusal in Set.
  MemoryKeyValueStore inner;

  engine::Result<std::optional<std::string>> Get(std::string_view key) override {
    return inner.Get(key);
  }
  engine::Status Set(std::string_view key, std::string_view value) override {
    // A prefix rather than a whole key, because backup keys are numbered: "save.corrupt.1" and
    // "save.corrupt.2" must both be refused.
    if (key.starts_with(_refused)) return engine::Error("disk full");
    return inner.Set(key, value);
  }
  engine::Status Delete(std::string_view key) override { return inner.Delete(key); }
  engine::Status DeleteAll() override { return inner.DeleteAll(); }
  engine::Result<bool> Has(std::string_view key) override { return inner.Has(key); }
  engine::Status Flush() override { return inner.Flush(); }
  std::string Describe() const override { return "refusing store"; }

 private:
  std::string _refused;
};

class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { UseStore(store); }

  // The current world's store, and how the next manager writes to it.
  void UseStore(std::shared_ptr<engine::KeyValueStore> next, Mode mode = Mode::Synchronous) {
    // Services belong to the current world, so a test that opens another world has to install its
    // store again. The mode is only remembered here and takes effect in the next Create; a manager
    // that already exists keeps its own.
    engine::Services::Current().Install({.keyValueStore = std::move(next)});
    _mode = mode;
  }
  // The current level's upgrade set, giving these upgrades their starting levels.
  static void StartingLevels(std::initializer_list<std::pair<UpgradeType, int>> levels) {
    // The set is made for level 1, the same level selected at the end of the function. The two
    // numbers have to agree for the starting levels to be found.
    LevelUpgradesEntry set{1, {}};
    for (const auto& [type, level] : levels) {
      auto upgrade = std::make_shared<Upgrade>();
      upgrade->upgradeType = type;
      upgrade->startingLevel = level;
      set.Upgrades.push_back(std::move(upgrade));
    }
    auto* upgrades =
        engine::GameObject::Create("GameUpgradesManager")->AddComponent<GameUpgradesManager>();
    // The list has to be filled before a level is selected from it.
    upgrades->levelsAndUpgrades = {std::move(set)};
    upgrades->SetLevelUpgrades(1);
  }

  // The batch ends as this function returns, and only then does Awake run, so the caller gets a
  // manager that has already loaded or created its record. If another manager exists, the new one
  // removes itself, and the returned pointer must not be used.
  SaveManager* Create(bool preventSaving = false) {
    engine::LifecycleBatch batch;  // configured fields are set before Awake, as in a scene
    auto* manager = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    manager->preventSaving = preventSaving;
    manager->writeMode = _mode;
    return manager;
  }

  // Writes to the fixture's own store, whatever was last installed. A failed assertion here leaves
  // only this helper and not the calling test, as is usual for fatal assertions in Google Test.
  void Store(const std::string& stored) {
    ASSERT_TRUE(store->Set(SaveManager::kSaveKey, stored).Ok());
  }
  // An empty optional means that the key is absent. This does not end the frame, so it shows the
  // store exactly as it is now, with pending changes still missing.
  std::optional<std::string> StoredText(const std::string& key = SaveManager::kSaveKey) {
    return *store->Get(key);
  }
  // Ends the frame: a changed record is stored then.
  void EndFrame() { engine::EndFrame(world); }
  // The record in the store once the frame has ended, read back through the whole stored form.
  SaveState Stored() {
    EndFrame();
    auto text = StoredText();
    EXPECT_TRUE(text.has_value()) << "nothing stored";
    if (!text) return {};
    auto xml = Helper::Decrypt(*text);
    EXPECT_TRUE(xml.Ok()) << xml.ErrorMessage();
    auto record = Helper::Deserialize(*xml);
    EXPECT_TRUE(record.Ok()) << record.ErrorMessage();
    return record.Ok() ? *record : SaveState{};
  }

  // Declared before the loop that refers to it, so it is built first and destroyed last.
  engine::World world;
  engine::FrameLoop loop{world};
  // Shared with the installed services, so the contents can still be read after a manager has been
  // destroyed.
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();

 private:
  Mode _mode = Mode::Synchronous;
};

// --- The record as a whole -------------------------------------------------------------------

TEST_F(SaveManagerTest, FirstStartCreatesAndWritesANewRecordAtOnce) {
  // The capture must exist before Create, because the message is logged while the manager wakes
  // up.
  engine::LogCapture log;
  SaveManager* manager = Create();
  EXPECT_EQ(SaveManager::Instance(), manager);
  EXPECT_TRUE(log.Contains("No save file found, creating a new one!"));
  EXPECT_EQ(manager->state, testsupport::FreshRecord());
  EXPECT_EQ(Stored(), testsupport::FreshRecord());
  // Compares the encrypted text itself, not just the parsed record. A change in field order, XML
  // layout or encryption fails here even if this code could still read its own output.
  EXPECT_EQ(StoredText(), testsupport::ReadSaveVector("fresh.b64"));
  EXPECT_GE(store->FlushCount(), 1u);
}

TEST_F(SaveManagerTest, ReadsTheStoredRecordWithoutRewritingIt) {
  Store(testsupport::ReadSaveVector("rich.b64"));
  engine::LogCapture log;
  SaveManager* manager = Create();
  EXPECT_EQ(manager->state, testsupport::RichRecord());
  // Taken straight after Create, so it covers what loading itself does: a readable record causes
  // no write.
  EXPECT_EQ(store->FlushCount(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManagerTest, ASecondManagerRemovesOnlyItselfAndTheFirstSurvivesSceneLoads) {
  // Both scenes create a manager, as happens when a level carries its own copy. The second load
  // therefore produces the duplicate under test.
  world.Scenes().Register(0, "Boot", [this](engine::Scene&) { Create(); });
  world.Scenes().Register(2, "Level", [this](engine::Scene&) { Create(); });
  world.Scenes().LoadSceneImmediate(0);
  SaveManager* first = SaveManager::Instance();
  ASSERT_NE(first, nullptr);
  first->state.levelCounter = 5;  // not saved: a duplicate must neither load nor write
  const auto storedBefore = store->Contents();

  world.Scenes().LoadScene(2);
  // LoadScene only requests the load, unlike the immediate call above, so frames must run before
  // the level's manager appears and removes itself.
  loop.RunFrames(2);
  EXPECT_EQ(SaveManager::Instance(), first);
  EXPECT_EQ(first->state.levelCounter, 5);
  EXPECT_EQ(engine::FindObjectsOfType<SaveManager>().size(), 1u);
  EXPECT_EQ(store->Contents(), storedBefore);
  // The level's object stays, without its manager.
  int named = 0;
  // The duplicate destroys its component and not the object that carries it. One manager is left,
  // but two objects have the name: the surviving one and the level's.
  world.ForEachObject([&](engine::GameObject& go) { named += go.Name() == "SaveManager"; });
  EXPECT_EQ(named, 2);
}

TEST_F(SaveManagerTest, OperationsOnTheWholeRecord) {
  SaveManager* m = Create();

  m->SetHaptic(false);
  EXPECT_FALSE(Stored().isHapticOn);
  m->SaveMoney(120);
  EXPECT_EQ(Stored().currentCurrencyAmount, 120);
  // 120 - 200 gives -80, and the debt is stored as it is instead of being raised to zero.
  m->DecreaseCurrentCurrencyAmount(200);  // no lower bound
  EXPECT_EQ(Stored().currentCurrencyAmount, -80);
  m->SetIsRateUsShown();
  EXPECT_TRUE(Stored().isRateUsShown);

  // Counted after the earlier changes have been committed, so a higher number could only come from
  // SetIsFirstPlay.
  const std::size_t flushes = store->FlushCount();
  m->SetIsFirstPlay();
  EXPECT_FALSE(m->IsFirstPlay());
  EndFrame();
  EXPECT_EQ(store->FlushCount(), flushes);  // no write
  // Sets first play and haptics back to true, undoing both changes made above, and writes.
  // Currency and the rate-us flag are left alone, as the checks after ResetLevel show.
  m->SavePreCreatedData();
  EXPECT_TRUE(Stored().isFirstPlay);
  EXPECT_TRUE(Stored().isHapticOn);

  m->state.levelCounter = 9;
  m->state.inLevelSaves = testsupport::RichRecord().inLevelSaves;
  // Saving and ending the frame leaves nothing pending. Otherwise the flush count below would rise
  // for these edits and say nothing about ResetLevel.
  m->SaveSettings();
  EndFrame();
  const std::size_t beforeReset = store->FlushCount();
  // Clears only the in-level part; the level counter, currency and flags live outside it and
  // survive. It does not request a write, so a caller that wants the cleared level stored must
  // save afterwards.
  m->ResetLevel();
  EndFrame();
  EXPECT_EQ(m->state.inLevelSaves, InLevelSaves{});
  EXPECT_EQ(m->state.levelCounter, 9);
  EXPECT_EQ(m->state.currentCurrencyAmount, -80);
  EXPECT_TRUE(m->state.isRateUsShown);
  EXPECT_EQ(store->FlushCount(), beforeReset);  // the level change that follows writes

  // The removal takes effect at once, without a frame end. The text is checked directly because
  // Stored() would report a missing record as a failure.
  m->ResetSave();
  EXPECT_EQ(StoredText(), std::nullopt);
  EXPECT_EQ(m->state.levelCounter, 9);  // memory unchanged
}

// A step of play that changes several records in one frame (a machine pad's last payment, its
// unlock, the next area) is stored once, whole, when the frame ends: a stop halfway through the
// frame finds the record from before the step.
TEST_F(SaveManagerTest, ChangesWithinAFrameAreStoredOnceWholeAtItsEnd) {
  SaveManager* m = Create();
  // The first start has already written its record, so the count and text taken here are the state
  // from before the step.
  const std::size_t flushes = store->FlushCount();
  const std::optional<std::string> before = StoredText();
  m->SetUnlockCost(UnlockType::SewingMachine, ObjectName::SewingMachine2, 0);
  m->UnlockPlaceByUnlockType(UnlockType::SewingMachine, ObjectName::SewingMachine2);
  m->state.inLevelSaves.stageCounter = 1;
  // Assigning to the state goes past the manager, which cannot notice it. Save is the call that
  // marks such an edit as pending.
  m->Save();
  EXPECT_TRUE(m->HasPendingChanges());
  EXPECT_EQ(store->FlushCount(), flushes);
  EXPECT_EQ(StoredText(), before);

  // Ends the frame: three changes and an explicit Save add exactly one flush, and the record holds
  // the unlock (status 1, cost 0) together with stage 1.
  const SaveState stored = Stored();
  EXPECT_EQ(store->FlushCount(), flushes + 1);
  EXPECT_EQ(stored.inLevelSaves.unlockTypeUnlockStatueEntry,
            (std::vector<UnlockTypeUnlockStatueEntry>{
                {UnlockType::SewingMachine, ObjectName::SewingMachine2, 1, 0}}));
  EXPECT_EQ(stored.inLevelSaves.stageCounter, 1);
  EXPECT_FALSE(m->HasPendingChanges());
  EndFrame();  // a frame that changed nothing stores nothing
  EXPECT_EQ(store->FlushCount(), flushes + 1);
}

TEST_F(SaveManagerTest, FlushAndTheManagersEndStoreAPendingRecordAndARemovalDropsIt) {
  SaveManager* m = Create();
  m->SaveMoney(30);
  // Writes without waiting for the frame's end and clears the pending mark, so the frame that
  // follows has nothing left to store.
  m->Flush();
  EXPECT_FALSE(m->HasPendingChanges());
  EXPECT_EQ(Stored().currentCurrencyAmount, 30);

  m->SaveMoney(40);
  // Removal must also cancel the pending write. If it did not, the end of this frame would bring
  // the record back with 40 in it.
  m->ResetSave();  // the change before the removal goes with it
  EndFrame();
  EXPECT_EQ(StoredText(), std::nullopt);

  m->SaveMoney(50);
  // Destroying the object stores what is pending, so the 50 is not lost although no frame has
  // ended. The manager pointer is dangling from here on.
  engine::DestroyImmediate(&m->gameObject());
  EXPECT_EQ(Stored().currentCurrencyAmount, 50);
}

// The level change spans frames (the fade-in): its changes wait for the next level's choice, so a
// stop in between finds the record from before the gate, whole; a quit then stores nothing of it.
TEST_F(SaveManagerTest, AHeldStepIsStoredOnlyWhenItIsWhole) {
  SaveManager* m = Create();
  m->SaveMoney(10);
  // Without this first write, the 10 earned before the hold would be held back too, and a stop
  // during the level change would lose it.
  m->HoldStoring();  // what came before is stored first
  EXPECT_FALSE(m->HasPendingChanges());
  EXPECT_EQ(Stored().currentCurrencyAmount, 10);

  m->SaveMoney(110);
  m->ResetLevel();
  EndFrame();
  // During a hold neither the frame's end nor an explicit Flush writes. Memory has 110 and a
  // cleared level, while the store still has 10, and the pending mark stays set so that the change
  // is not forgotten.
  m->Flush();
  EXPECT_TRUE(m->HasPendingChanges());
  EXPECT_EQ(Stored().currentCurrencyAmount, 10);

  m->state.levelCounter = 1;
  m->Save();
  m->ResumeStoring();  // at once, without waiting for the frame's end
  EXPECT_FALSE(m->HasPendingChanges());
  // The currency from the start of the step and the level number from its end arrive together, in
  // one record.
  EXPECT_EQ(Stored().currentCurrencyAmount, 110);
  EXPECT_EQ(Stored().levelCounter, 1);
}

TEST_F(SaveManagerTest, PreventSavingTurnsEveryWriteOff) {
  SaveManager* m = Create(/*preventSaving=*/true);
  EXPECT_EQ(StoredText(), std::nullopt);  // even the first start writes nothing
  EXPECT_TRUE(m->state.isFirstPlay);
  m->SaveMoney(5);
  EndFrame();
  EXPECT_EQ(StoredText(), std::nullopt);
}

TEST_F(SaveManagerTest, PreventSavingKeepsTheLastWrittenText) {
  const std::string rich = testsupport::ReadSaveVector("rich.b64");
  Store(rich);
  SaveManager* m = Create(/*preventSaving=*/true);
  EXPECT_EQ(m->state, testsupport::RichRecord());  // reads are unaffected
  m->SaveMoney(5);
  m->SavePreCreatedData();
  // Three different ways of changing the record are tried, and the stored text must stay identical
  // to the character, not just equal once parsed.
  m->IncreaseUpgradeLevelByUpgradeType(UpgradeType::PlayerCapacity, ObjectName::Player, 1);
  EndFrame();
  EXPECT_EQ(StoredText(), rich);
}

// --- Unreadable stored records ------------------------------------------------------------------

std::string StoredFormOf(const std::string& xml) {
  return *Helper::Encrypt(xml);
}

TEST_F(SaveManagerTest, UnreadableRecordIsKeptAsideAndANewOneStarted) {
  const std::string rich = testsupport::ReadSaveVector("rich.xml");
  // The cases follow the order of reading: Base64, key, block length, XML, enum names. Cutting at
  // 400 characters keeps the Base64 valid, since 400 is a multiple of 4, but it decodes to 300
  // bytes, and 300 / 8 is not whole. The case therefore reaches the block check instead of failing
  // earlier.
  const struct {
    const char* what;
    std::string stored;
    const char* why;
  } cases[] = {
      {"not Base64", "%%% not base64 %%%", "not Base64"},
      {"wrong key", SaveCipher("some other key!!!").Encrypt(rich).Value(), "wrong save key"},
      {"cut short", testsupport::ReadSaveVector("rich.b64").substr(0, 400),
       "not whole 8-byte blocks"},
      {"bad XML", StoredFormOf(rich.substr(0, 900)), "XML is unreadable: line "},
      {"unknown name", StoredFormOf(testsupport::Replace(rich, "Tshirt", "Sweater")), "'Sweater'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so that the manager of the previous case does not turn this one
    // into a duplicate that removes itself.
    engine::World caseWorld;
    // A new store as well, so backup numbering starts at 1 in each case. It must be installed
    // again because the new world has its own services.
    store = std::make_shared<MemoryKeyValueStore>();
    UseStore(store);
    Store(c.stored);
    engine::LogCapture log;
    SaveManager* m = Create();
    EXPECT_TRUE(log.ContainsFragment(c.why)) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.ContainsFragment("kept a copy under \"save.corrupt.1\""));
    // The backup is the stored text unchanged, not a decoded or repaired form, so nothing of the
    // damaged record is lost.
    EXPECT_EQ(StoredText("save.corrupt.1"), c.stored);
    EXPECT_EQ(m->state, testsupport::FreshRecord());
    EXPECT_EQ(Stored(), testsupport::FreshRecord());
  }
}

TEST_F(SaveManagerTest, EveryUnreadableRecordGetsItsOwnBackup) {
  Store("first damage");
  // Number 1 is already taken, so the new backup must go to the next free number, 2, and leave the
  // older one as it was.
  ASSERT_TRUE(store->Set("save.corrupt.1", "older damage").Ok());
  Create();
  EXPECT_EQ(StoredText("save.corrupt.1"), "older damage");
  EXPECT_EQ(StoredText("save.corrupt.2"), "first damage");
}

TEST_F(SaveManagerTest, UnreadableRecordThatCannotBeCopiedIsNeverOverwritten) {
  auto refusing = std::make_shared<RefusingStore>(SaveManager::kCorruptKeyPrefix);
  // Seeded through the inner store because the fixture's Store and Stored helpers work on the
  // fixture's own store, which is not the one installed here.
  ASSERT_TRUE(refusing->inner.Set(SaveManager::kSaveKey, "damaged but precious").Ok());
  UseStore(refusing);
  engine::LogCapture log;
  SaveManager* m = Create();
  EXPECT_TRUE(log.ContainsFragment("could not be copied aside (disk full)"));
  EXPECT_EQ(m->state, testsupport::FreshRecord());
  // Play goes on in memory with a new record, but later changes must not reach the save key, since
  // the damaged text there is the only copy.
  m->SaveMoney(50);
  m->UnlockPlaceByUnlockType(UnlockType::Model, ObjectName::Model1);
  EndFrame();
  EXPECT_EQ(*refusing->inner.Get(SaveManager::kSaveKey), "damaged but precious");
}

// --- The writer thread
// ------------------------------------------------------------------------------

TEST_F(SaveManagerTest, BackgroundWritesEndWithTheNewestRecord) {
  // Installs the same store again only to switch the mode for the next manager.
  UseStore(store, Mode::Background);
  SaveManager* m = Create();
  // Waits for the writer thread. Without it, the read that follows could come before the write.
  m->Flush();
  EXPECT_EQ(Stored(), testsupport::FreshRecord());  // the first start's record
  // All 200 changes fall within one frame, and only the last value has to reach the store.
  for (int money = 1; money <= 200; ++money) m->SaveMoney(money);
  m->Flush();
  EXPECT_EQ(Stored().currentCurrencyAmount, 200);
  // How many records are merged depends on timing, so only bounds are checked: at least 2, the
  // first start's record and the last one, and at most 201, the first plus one for each of the 200
  // changes.
  EXPECT_GE(m->Writer()->CommittedCount(), 2u);
  EXPECT_LE(m->Writer()->CommittedCount(), 201u);

  // Order is kept: a removal after a save removes, a save after a removal stays.
  m->SaveMoney(201);
  m->ResetSave();
  m->Flush();
  EXPECT_EQ(StoredText(), std::nullopt);
  // The same pair in the opposite order: the removal must not overtake the save and delete the
  // record with 202.
  m->ResetSave();
  m->SaveMoney(202);
  m->Flush();
  EXPECT_EQ(Stored().currentCurrencyAmount, 202);
}

TEST_F(SaveManagerTest, DestroyingTheManagerWritesTheLastRecord) {
  UseStore(store, Mode::Background);
  SaveManager* m = Create();
  m->SaveMoney(77);
  // No Flush comes before this: destruction itself has to hand over the pending record and wait
  // for the thread, or the read below could miss the 77.
  engine::DestroyImmediate(&m->gameObject());
  EXPECT_EQ(Stored().currentCurrencyAmount, 77);
  EXPECT_EQ(SaveManager::Instance(), nullptr);
}

// --- Per-object records
// -------------------------------------------------------------------------------

TEST_F(SaveManagerTest, UpgradeLevelsStartFromTheUpgradesStartingLevel) {
  StartingLevels({{UpgradeType::PlayerCapacity, 2}, {UpgradeType::PlayerCollectSpeed, 0}});
  SaveManager* m = Create();
  const auto cap = UpgradeType::PlayerCapacity;
  EXPECT_EQ(m->GetUpgradeLevelByUpgradeType(cap, ObjectName::Player), 2);
  EXPECT_TRUE(
      m->state.inLevelSaves.upgradeTypeUpgradeLevelEntries.empty());  // queries create nothing

  const std::size_t flushes = store->FlushCount();
  m->ResetUpgradeLevelByUpgradeType(cap, ObjectName::Player);  // never bought: nothing, no write
  EndFrame();
  EXPECT_EQ(store->FlushCount(), flushes);
  EXPECT_TRUE(m->state.inLevelSaves.upgradeTypeUpgradeLevelEntries.empty());

  // The first purchase creates the entry from the starting level and adds to it: 2 + 1 = 3, then 3
  // + 2 = 5. The starting level belongs to the upgrade type and not to the object, so the worker
  // also begins at 2 and reaches 3.
  m->IncreaseUpgradeLevelByUpgradeType(cap, ObjectName::Player, 1);
  EXPECT_EQ(m->GetUpgradeLevelByUpgradeType(cap, ObjectName::Player), 3);
  m->IncreaseUpgradeLevelByUpgradeType(cap, ObjectName::Player, 2);
  m->IncreaseUpgradeLevelByUpgradeType(cap, ObjectName::Worker, 1);
  m->IncreaseUpgradeLevelByUpgradeType(UpgradeType::PlayerCollectSpeed, ObjectName::Player, 1);
  EXPECT_EQ(Stored().inLevelSaves.upgradeTypeUpgradeLevelEntries,
            (std::vector<UpgradeTypeUpgradeLevelEntry>{
                {cap, ObjectName::Player, 5},
                {cap, ObjectName::Worker, 3},
                {UpgradeType::PlayerCollectSpeed, ObjectName::Player, 1}}));

  // An existing entry is set back to the starting level, 5 to 2, and is not removed, so it is
  // still first in the list.
  m->ResetUpgradeLevelByUpgradeType(cap, ObjectName::Player);
  EXPECT_EQ(m->GetUpgradeLevelByUpgradeType(cap, ObjectName::Player), 2);
  EXPECT_EQ(Stored().inLevelSaves.upgradeTypeUpgradeLevelEntries.front().upgradeLevel, 2);
}

TEST_F(SaveManagerTest, MoneyAndUpgradeLevelsStayInRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  SaveManager* m = Create();
  const struct {
    int money, cost, expected;
  } decreases[] = {{kMin + 10, 100, kMin}, {kMax - 10, -100, kMax}, {50, 20, 30}};
  for (const auto& c : decreases) {
    m->state.currentCurrencyAmount = c.money;
    m->DecreaseCurrentCurrencyAmount(c.cost);
    EXPECT_EQ(Stored().currentCurrencyAmount, c.expected) << c.money << " - " << c.cost;
  }
  const auto cap = UpgradeType::PlayerCapacity;
  // Put into the list directly, to imitate a loaded record whose level is already at the maximum.
  m->state.inLevelSaves.upgradeTypeUpgradeLevelEntries.push_back({cap, ObjectName::Player, kMax});
  m->IncreaseUpgradeLevelByUpgradeType(cap, ObjectName::Player, 1);  // a stored level at the top
  EXPECT_EQ(m->GetUpgradeLevelByUpgradeType(cap, ObjectName::Player), kMax);
  m->IncreaseUpgradeLevelByUpgradeType(cap, ObjectName::Worker, kMax);  // starting level + kMax
  EXPECT_EQ(m->GetUpgradeLevelByUpgradeType(cap, ObjectName::Worker), kMax);
  m->IncreaseUpgradeLevelByUpgradeType(cap, ObjectName::Player, kMax);
  EXPECT_EQ(Stored().inLevelSaves.upgradeTypeUpgradeLevelEntries.at(0).upgradeLevel, kMax);
}

TEST_F(SaveManagerTest, WithoutAnUpgradeSetStartingLevelsAreZeroAndSaidOnce) {
  SaveManager* m = Create();
  // Starts after Create so that the first start's message is not counted as the single expected
  // line.
  engine::LogCapture log;
  EXPECT_EQ(m->GetUpgradeLevelByUpgradeType(UpgradeType::WorkerSpeed, ObjectName::Worker), 0);
  // This needs a starting level too and finds no upgrade set, but must not log again. The one line
  // therefore names WorkerSpeed, the type asked for first.
  m->IncreaseUpgradeLevelByUpgradeType(UpgradeType::RollerCapacity, ObjectName::Roller1, 1);
  EXPECT_EQ(m->GetUpgradeLevelByUpgradeType(UpgradeType::RollerCapacity, ObjectName::Roller1), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, spdlog::level::err);
  EXPECT_NE(log.Lines()[0].text.find("WorkerSpeed"), std::string::npos);
}

TEST_F(SaveManagerTest, UnlockPlacesKeepStatusAndRemainingPrice) {
  SaveManager* m = Create();
  const auto model = UnlockType::Model;
  EXPECT_EQ(m->GetUnlockPlaceStatueByUpgradeType(model, ObjectName::Model3), 0);
  EXPECT_EQ(m->GetUnlockPlaceCostByUpgradeType(model, ObjectName::Model3), 0);

  m->SetUnlockCost(model, ObjectName::Model3, 150);  // a new pad: locked, with its price
  EXPECT_EQ(Stored().inLevelSaves.unlockTypeUnlockStatueEntry,
            (std::vector<UnlockTypeUnlockStatueEntry>{{model, ObjectName::Model3, 0, 150}}));
  // Updates the existing entry instead of adding a second one: 150 becomes 90 as the pad is paid
  // off.
  m->SetUnlockCost(model, ObjectName::Model3, 90);
  m->UnlockPlaceByUnlockType(model, ObjectName::Model3);  // keeps the stored cost
  // Entries are keyed by unlock type and object together. The same object under another type gets
  // its own entry, with cost 0, and the model's 90 is untouched.
  m->UnlockPlaceByUnlockType(UnlockType::SewingMachine, ObjectName::Model3);  // another kind
  EXPECT_EQ(Stored().inLevelSaves.unlockTypeUnlockStatueEntry,
            (std::vector<UnlockTypeUnlockStatueEntry>{
                {model, ObjectName::Model3, 1, 90},
                {UnlockType::SewingMachine, ObjectName::Model3, 1, 0}}));
  EXPECT_EQ(m->GetUnlockPlaceStatueByUpgradeType(model, ObjectName::Model3), 1);
  EXPECT_EQ(m->GetUnlockPlaceCostByUpgradeType(model, ObjectName::Model3), 90);
}

TEST_F(SaveManagerTest, RollerFillDefaultsToFullAndAPaymentStoresItsClipWithTheCost) {
  SaveManager* m = Create();
  EXPECT_EQ(m->GetObjectTypeSplineFillByObjectType(ObjectName::Roller2), 1.0);
  EXPECT_EQ(m->GetObjectTypeSplineCostByObjectType(ObjectName::Roller2), 0);

  m->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.123456789012345);
  // Replaces the clip stored just before, so the fill and the cost in the entry come from the same
  // payment.
  m->ObjectTypeSplineCostByObjectType(ObjectName::Roller2, 0.9f, 30);  // the paid fill too
  m->ObjectTypeSplineCostByObjectType(ObjectName::Roller4, 0.1f, 25);  // created with both
  m->ObjectTypeSplineClipByObjectType(ObjectName::Roller4, 0.5);
  // The fill is passed as a float and stored as a double. 0.9f widened is not equal to the double
  // 0.9, so the expected value needs the same cast for an exact comparison.
  EXPECT_EQ(
      Stored().inLevelSaves.objectTypeSplineFillEntry,
      (std::vector<ObjectTypeSplineFillEntry>{{ObjectName::Roller2, static_cast<double>(0.9f), 30},
                                              {ObjectName::Roller4, 0.5, 25}}));
  // An entry created by the clip alone gets cost 0, and the one created by a payment below takes
  // its fill from that payment.
  m->ObjectTypeSplineClipByObjectType(ObjectName::Roller5, 0.25);
  EXPECT_EQ(m->GetObjectTypeSplineCostByObjectType(ObjectName::Roller5), 0);
  m->ObjectTypeSplineCostByObjectType(ObjectName::Roller6, 0.1f, 1);
  EXPECT_EQ(m->GetObjectTypeSplineFillByObjectType(ObjectName::Roller6), static_cast<double>(0.1f));
}

TEST_F(SaveManagerTest, RopeLinksRememberTheMachine) {
  SaveManager* m = Create();
  EXPECT_FALSE(m->GetObjectTypeRopeConnectionByObjectType(ObjectName::Roller1));

  m->ObjectTypeRopeStatueByObjectType(ObjectName::Roller1, 1);  // a new roller: machine Model1
  EXPECT_EQ(Stored().inLevelSaves.objectTypeRopeStatueEntry,
            (std::vector<ObjectTypeRopeStatueEntry>{{ObjectName::Roller1, ObjectName::Model1, 1}}));
  // The form with a machine updates the roller's existing entry, replacing the default Model1. The
  // form without one changes only the connection value.
  m->ObjectTypeRopeStatueByObjectType(ObjectName::Roller1, ObjectName::SewingMachine2, 1);
  EXPECT_TRUE(m->GetObjectTypeRopeConnectionByObjectType(ObjectName::Roller1));
  EXPECT_EQ(m->GetObjectTypeRopeConnectedObjectByObjectType(ObjectName::Roller1),
            ObjectName::SewingMachine2);
  m->ObjectTypeRopeStatueByObjectType(ObjectName::Roller1, 0);  // unplugged: machine kept
  EXPECT_FALSE(m->GetObjectTypeRopeConnectionByObjectType(ObjectName::Roller1));
  EXPECT_EQ(Stored().inLevelSaves.objectTypeRopeStatueEntry,
            (std::vector<ObjectTypeRopeStatueEntry>{
                {ObjectName::Roller1, ObjectName::SewingMachine2, 0}}));
  m->ObjectTypeRopeStatueByObjectType(ObjectName::Roller3, ObjectName::SewingMachine1, 2);
  EXPECT_FALSE(
      m->GetObjectTypeRopeConnectionByObjectType(ObjectName::Roller3));  // only 1 is plugged
}

TEST_F(SaveManagerTest, ClothRecordsAppendAndRemoveTheFirstMatch) {
  SaveManager* m = Create();
  using C = Pools::RopeColorType;
  EXPECT_EQ(m->GetClothTypeByClothType(ObjectName::SewingMachine1), nullptr);
  EXPECT_TRUE(m->GetColorTypeByClothType(ObjectName::SewingMachine1).empty());

  m->AddClothTypeByClothType(ObjectName::SewingMachine1, Pools::Types::Tshirt, {C::Blue});
  m->AddClothTypeByClothType(ObjectName::SewingMachine1, Pools::Types::Tshirt,
                             {C::Blue});  // duplicate
  m->AddClothTypeByClothType(ObjectName::SewingMachine1, Pools::Types::Pant, {C::Red, C::Pink});
  // Equal entries are kept as separate pieces of cloth, so the two blue shirts count as two.
  EXPECT_EQ(Stored().inLevelSaves.clothTypeEntry.size(), 3u);
  // Gives the colours of the machine's first entry only; the red and pink of the later one do not
  // appear.
  EXPECT_EQ(m->GetColorTypeByClothType(ObjectName::SewingMachine1), std::vector<C>{C::Blue});

  const std::size_t flushes = store->FlushCount();
  // A match needs the whole colour list to be equal. {Red} is not {Red, Pink}, so nothing is
  // removed, although a write still follows.
  m->RemoveClothTypeByClothType(ObjectName::SewingMachine1, Pools::Types::Pant,
                                {C::Red});  // no match
  EndFrame();
  EXPECT_EQ(store->FlushCount(), flushes + 1);  // writes in every case
  // Takes away one of the two equal shirts and keeps the order of the rest.
  m->RemoveClothTypeByClothType(ObjectName::SewingMachine1, Pools::Types::Tshirt, {C::Blue});
  EXPECT_EQ(Stored().inLevelSaves.clothTypeEntry,
            (std::vector<ClothTypeEntry>{
                {ObjectName::SewingMachine1, Pools::Types::Tshirt, {C::Blue}},
                {ObjectName::SewingMachine1, Pools::Types::Pant, {C::Red, C::Pink}}}));
}

TEST_F(SaveManagerTest, AfterALevelChangeEveryQueryGivesItsDefault) {
  StartingLevels({{UpgradeType::SewingMachineSpeed, 1}});
  SaveManager* m = Create();
  // Puts something into the level part for each kind of query checked below, so a list that was
  // not cleared would show up as a wrong answer.
  m->IncreaseUpgradeLevelByUpgradeType(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1,
                                       3);
  m->UnlockPlaceByUnlockType(UnlockType::SewingMachine, ObjectName::SewingMachine1);
  m->SetUnlockCost(UnlockType::Rope, ObjectName::Roller1, 10);
  m->ObjectTypeSplineCostByObjectType(ObjectName::Roller1, 0.5f, 20);
  m->ObjectTypeRopeStatueByObjectType(ObjectName::Roller1, ObjectName::SewingMachine1, 1);
  m->AddClothTypeByClothType(ObjectName::SewingMachine1, Pools::Types::Dress, {});
  m->state.inLevelSaves.stageCounter = 3;

  m->ResetLevel();
  m->Save();
  EXPECT_EQ(Stored().inLevelSaves, InLevelSaves{});
  // The level was 1 + 3 = 4 before the reset. With the entry gone, the query falls back to the
  // upgrade's starting level of 1, not to 0.
  EXPECT_EQ(
      m->GetUpgradeLevelByUpgradeType(UpgradeType::SewingMachineSpeed, ObjectName::SewingMachine1),
      1);
  EXPECT_EQ(
      m->GetUnlockPlaceStatueByUpgradeType(UnlockType::SewingMachine, ObjectName::SewingMachine1),
      0);
  EXPECT_EQ(m->GetUnlockPlaceCostByUpgradeType(UnlockType::Rope, ObjectName::Roller1), 0);
  EXPECT_EQ(m->GetObjectTypeSplineFillByObjectType(ObjectName::Roller1), 1.0);
  EXPECT_EQ(m->GetObjectTypeSplineCostByObjectType(ObjectName::Roller1), 0);
  EXPECT_FALSE(m->GetObjectTypeRopeConnectionByObjectType(ObjectName::Roller1));
  EXPECT_EQ(m->GetClothTypeByClothType(ObjectName::SewingMachine1), nullptr);
}

}  // namespace
