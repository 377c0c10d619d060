/*
 * Runs one set of expectations against both the in-memory and the SQLite store, then checks what
 * only a file can show: values outliving a close or a killed process, visibility between
 * connections, and refused or read-only openings. Store calls return a result that must be seen to
 * be Ok before its value is taken; two small helpers do that and turn a failure into a test
 * failure. The file tests change a store, flush or close it, then open the same path again, so
 * that what they read has been through the file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "support/ScratchDir.h"

namespace {

using engine::KeyValueStore;
using engine::MemoryKeyValueStore;
using engine::SqliteKeyValueStore;
using testsupport::ScratchDir;

// Records a failed opening and returns null. It uses EXPECT because gtest's ASSERT macros need a
// function that returns void.
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const std::filesystem::path& file) {
  auto store = SqliteKeyValueStore::Open(file);
  EXPECT_TRUE(store.Ok()) << store.ErrorMessage();
  return store.Ok() ? std::move(store).Value() : nullptr;
}

// A failed Get and an absent key both come back as nullopt, but the failed Get also fails the
// test, so expecting nullopt cannot hide an error.
std::optional<std::string> Read(KeyValueStore& store, std::string_view key) {
  auto value = store.Get(key);
  EXPECT_TRUE(value.Ok()) << value.ErrorMessage();
  return value.Ok() ? *value : std::nullopt;
}

// Both stores must behave alike: the game is tested on one and ships on the other.
class KeyValueStoreContract : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam())
      _store = OpenOrFail(_dir / "prefs.sqlite3");
    else
      _store = std::make_unique<MemoryKeyValueStore>();
    // A fatal failure in SetUp keeps gtest from running the test body, so the bodies may
    // dereference _store unchecked.
    ASSERT_NE(_store, nullptr);
  }
  // Declared before _store: members are destroyed in reverse order, so the store closes its file
  // before the directory object goes.
  ScratchDir _dir;
  std::unique_ptr<KeyValueStore> _store;
};

TEST_P(KeyValueStoreContract, SetGetReplaceDeleteHas) {
  KeyValueStore& s = *_store;
  EXPECT_EQ(Read(s, "save"), std::nullopt);
  EXPECT_FALSE(*s.Has("save"));

  ASSERT_TRUE(s.Set("save", "first").Ok());
  ASSERT_TRUE(s.Set("save", "second").Ok());
  ASSERT_TRUE(s.Set("other", "").Ok());
  EXPECT_EQ(Read(s, "save"), "second");
  EXPECT_EQ(Read(s, "other"), "");  // an empty value is a value, not an absent key
  EXPECT_TRUE(*s.Has("other"));

  ASSERT_TRUE(s.Delete("save").Ok());
  // Deleting a key that was never set counts as success.
  ASSERT_TRUE(s.Delete("never-there").Ok());
  EXPECT_EQ(Read(s, "save"), std::nullopt);
  EXPECT_TRUE(s.Flush().Ok());
  EXPECT_EQ(Read(s, "other"), "");
}

TEST_P(KeyValueStoreContract, KeysAndValuesAreTakenAsTheyAre) {
  // Quotes and SQL in keys or values are data, never statements.
  const std::string key = "a'; DROP TABLE kv; --";
  // The explicit length of 17 carries the literal past its embedded zero byte: 5 for the line and
  // its break, 8 for the quoted word, 1 for the zero, 3 for "nul". Without it the string would
  // stop after 13. The two bytes added at the end are not valid UTF-8, so a store that treated
  // values as text could spoil them.
  const std::string value = std::string("line\n\"quoted\"\0nul", 17) + "\xff\xfe";
  ASSERT_TRUE(_store->Set(key, value).Ok());
  ASSERT_TRUE(_store->Flush().Ok());
  EXPECT_EQ(Read(*_store, key), value);
  // "a" is what is left of the key if it is cut at the quote.
  EXPECT_EQ(Read(*_store, "a"), std::nullopt);
}

TEST_P(KeyValueStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  KeyValueStore& s = *_store;
  ASSERT_TRUE(s.Set("save", "record").Ok());
  ASSERT_TRUE(s.Set("flushed", "x").Ok());
  // Commits the first two keys, so that DeleteAll meets both committed and pending entries.
  ASSERT_TRUE(s.Flush().Ok());
  ASSERT_TRUE(s.Set("pending", "y").Ok());  // not yet flushed: goes too
  ASSERT_TRUE(s.DeleteAll().Ok());
  for (const char* key : {"save", "flushed", "pending"}) {
    EXPECT_EQ(Read(s, key), std::nullopt) << key;
  }
  ASSERT_TRUE(s.DeleteAll().Ok());  // an empty store: nothing to do, no error
  ASSERT_TRUE(s.Set("save", "again").Ok());
  ASSERT_TRUE(s.Flush().Ok());
  EXPECT_EQ(Read(s, "save"), "again");
}

// The parameter is the one SetUp reads: true for SQLite, false for memory. The lambda makes it
// readable in test names, which end in /Sqlite or /Memory.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteKeyValueStore, ValuesOutliveReopening) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store->Set("save", "record-1").Ok());
    ASSERT_TRUE(store->Set("gone", "x").Ok());
    // Puts "gone" into the file, so the deletion that follows has to remove a committed entry and
    // not just drop a pending one.
    ASSERT_TRUE(store->Flush().Ok());
    ASSERT_TRUE(store->Delete("gone").Ok());
    ASSERT_TRUE(store->Set("save", "record-2").Ok());
    // No flush: closing the store is an orderly quit and keeps these too.
  }
  auto store = OpenOrFail(file);
  EXPECT_EQ(Read(*store, "save"), "record-2");
  EXPECT_EQ(Read(*store, "gone"), std::nullopt);
}

TEST(SqliteKeyValueStore, WipedStoreStaysEmptyAfterReopening) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store->Set("save", "record").Ok());
    ASSERT_TRUE(store->Set("other", "x").Ok());
    ASSERT_TRUE(store->Flush().Ok());
    ASSERT_TRUE(store->DeleteAll().Ok());
    ASSERT_TRUE(store->Flush().Ok());
  }
  auto store = OpenOrFail(file);
  EXPECT_EQ(Read(*store, "save"), std::nullopt);
  EXPECT_EQ(Read(*store, "other"), std::nullopt);
}

TEST(SqliteKeyValueStore, KilledProcessKeepsTheLastFlushedValue) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one.
    auto store = SqliteKeyValueStore::Open(file);
    // A gtest failure in the child would not reach the parent, so each step that can fail has its
    // own exit code.
    if (!store) _exit(2);
    if (!(*store)->Set("save", "complete").Ok() || !(*store)->Flush().Ok()) _exit(3);
    if (!(*store)->Set("save", "never flushed").Ok()) _exit(4);
    _exit(0);  // dies without closing the store, as a killed game would
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only if the child exited by itself and was not ended by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  auto store = OpenOrFail(file);
  EXPECT_EQ(Read(*store, "save"), "complete");
}

TEST(SqliteKeyValueStore, OtherConnectionsSeeOnlyFlushedChanges) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  auto writer = OpenOrFail(file);
  auto reader = OpenOrFail(file);
  ASSERT_TRUE(writer->Set("save", "v1").Ok());
  EXPECT_EQ(Read(*writer, "save"), "v1");  // a store sees its own pending changes
  ASSERT_TRUE(writer->Flush().Ok());
  // The reader was opened before the write, so it has to notice the commit on a connection that is
  // already open.
  EXPECT_EQ(Read(*reader, "save"), "v1");
}

TEST(SqliteKeyValueStore, UnusableFilesGiveClearErrors) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "a-folder");
  { std::ofstream(dir / "notes.txt") << "these are not the droids you are looking for\n"; }

  struct Case {
    std::filesystem::path file;
    std::string fragment;
  };
  const Case cases[] = {
      {dir / "missing" / "prefs.sqlite3", "does not exist"},
      {dir / "a-folder", "it is a folder"},
      {dir / "notes.txt", "file is not a database"},
  };
  for (const Case& c : cases) {
    auto store = SqliteKeyValueStore::Open(c.file);
    // Ends the whole test at the first file that opens, since the checks below need an error
    // message.
    ASSERT_FALSE(store.Ok()) << c.file;
    // The message must name the file as well as the reason.
    EXPECT_NE(store.ErrorMessage().find(c.file.string()), std::string::npos)
        << store.ErrorMessage();
    EXPECT_NE(store.ErrorMessage().find(c.fragment), std::string::npos) << store.ErrorMessage();
  }
}

// Whether opening `file` is refused with a "read-only" message.
bool RefusedAsReadOnly(const std::filesystem::path& file) {
  auto store = SqliteKeyValueStore::Open(file);
  // An opening that fails without this wording gives false, so an unrelated error does not pass
  // for write protection.
  return !store.Ok() && store.ErrorMessage().find("read-only") != std::string::npos &&
         store.ErrorMessage().find(file.string()) != std::string::npos;
}

TEST(SqliteKeyValueStore, WriteProtectedFileIsRefused) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  // Opening creates the file and the reset closes it again, so there is a finished database to
  // protect.
  OpenOrFail(file).reset();
  namespace fs = std::filesystem;
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (geteuid() != 0) {
    EXPECT_TRUE(RefusedAsReadOnly(file));
    return;
  }
  // Root writes any file: ask as an unprivileged user, in a child process.
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    // 0 means refused as expected, 1 means it opened or failed with another message. _exit skips
    // destructors, which leaves the scratch directory to the parent.
    _exit(RefusedAsReadOnly(file) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

TEST(SqliteKeyValueStore, ReadOnlyOpeningCreatesNothingAndRefusesChanges) {
  ScratchDir dir;
  const auto file = dir / "kv.sqlite3";
  auto absent = SqliteKeyValueStore::OpenReadOnly(file);
  ASSERT_FALSE(absent.Ok());
  EXPECT_NE(absent.ErrorMessage().find("there is no key-value store here"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file));

  { std::ofstream(dir / "empty.sqlite3"); }  // a file without the store's table: empty
  auto empty = SqliteKeyValueStore::OpenReadOnly(dir / "empty.sqlite3");
  ASSERT_TRUE(empty.Ok()) << empty.ErrorMessage();
  // The arrow after Get looks inside the result at the optional: the call succeeds and finds no
  // value.
  EXPECT_FALSE((*empty)->Get("save")->has_value());

  {
    auto writer = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(writer.Ok());
    // No flush is needed here, as leaving the scope closes the store and commits.
    ASSERT_TRUE((*writer)->Set("save", "text").Ok());
  }
  // Gathers names in a set because directory iteration has no fixed order.
  const auto entries = [&] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      names.insert(e.path().filename().string());
    return names;
  };
  // Taken after the writer has closed, so a difference later can only come from the reader.
  const auto before = entries();
  {
    auto reader = SqliteKeyValueStore::OpenReadOnly(file);
    ASSERT_TRUE(reader.Ok()) << reader.ErrorMessage();
    // The inner star reaches the store; the outer two unwrap the result of Get and then the
    // optional in it.
    EXPECT_EQ(**(*reader)->Get("save"), "text");
    EXPECT_FALSE((*reader)->Set("save", "other").Ok());
    EXPECT_FALSE((*reader)->Delete("save").Ok());
    EXPECT_FALSE((*reader)->DeleteAll().Ok());
    EXPECT_TRUE((*reader)->Flush().Ok());  // nothing to commit
  }
  EXPECT_EQ(entries(), before);  // no -wal or -shm left behind

  // While a writer has the store open, the reader sees what it committed.
  auto writer = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(writer.Ok());
  ASSERT_TRUE((*writer)->Set("save", "newer").Ok());
  // This writer stays open, so only the flush makes "newer" visible to the reader below.
  ASSERT_TRUE((*writer)->Flush().Ok());
  auto reader = SqliteKeyValueStore::OpenReadOnly(file);
  ASSERT_TRUE(reader.Ok()) << reader.ErrorMessage();
  EXPECT_EQ(**(*reader)->Get("save"), "newer");
}
