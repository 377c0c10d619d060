/*
 * Writes balance data into numbered text files and checks their names and contents, partly through
 * the Export methods of GameDataManager and partly through DesignerExport::Write directly. A
 * result carries ok, the path written and an error text. The number depends on what already lies
 * in the folder, so each test, and each case of the table, works in a TestFolder of its own.
 * Whatever holds a name beforehand must come through unchanged.
 */
#include <gtest/gtest.h>

#include "game/balance/DesignerExport.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "support/TestFolder.h"

namespace game {
namespace {

TEST(DesignerExport, EachExportTakesTheNextRunningNumber) {
  test::TestFolder folder;
  BalanceValues values;
  values.levelRopeCostsEntriesHolder.ropeCostsEntries = {{1, {25, 75}, {5, 10}, {2, 3}}};
  const GameDataManager data(values);

  folder.Write("RopeCostsNotes.md", "not a .txt: not counted");
  folder.Write("SewingMachineCosts1.txt", "another base name: not counted");
  const auto first = data.ExportRopeCostsAsJson(folder.Path());
  // The file written by the first call now counts, which moves the number from 1 to 2 although the
  // data is the same.
  const auto second = data.ExportRopeCostsAsJson(folder.Path());
  ASSERT_TRUE(first.ok && second.ok) << first.error << second.error;
  EXPECT_EQ(first.file.filename(), "RopeCosts1.txt");
  EXPECT_EQ(second.file.filename(), "RopeCosts2.txt");

  // Pretty-printed, in field order, and read back as the same table.
  const std::string text = test::TestFolder::Read(first.file);
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the prefix.
  EXPECT_EQ(text.rfind("{\n    \"ropeCostsEntries\": [\n", 0), 0u) << text;
  LevelRopeCostsEntriesHolder back;
  // ParseJsonRecord returns its error text, so an empty string means the record was read in full.
  EXPECT_EQ(ParseJsonRecord(text, {}, back), "");
  EXPECT_EQ(back, values.levelRopeCostsEntriesHolder);
}

TEST(DesignerExport, NeverOverwritesAnEarlierExport) {
  test::TestFolder folder;
  // RopeCosts1.txt was deleted: one file counts, but the number it gives is taken.
  folder.Write("RopeCosts2.txt", "kept");
  // One counted file makes 2 the first number to try; that name exists, so the search goes on to
  // 3. The free number 1 is not filled in.
  const auto result = DesignerExport::Write(folder.Path(), "RopeCosts", "new");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.file.filename(), "RopeCosts3.txt");
  EXPECT_EQ(test::TestFolder::Read(folder.Path() / "RopeCosts2.txt"), "kept");
}

TEST(DesignerExport, AnEntryOfAnyKindUnderTheNameIsNeverFollowedOrOverwritten) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    void (*make)(const test::TestFolder&);  // puts something at out/RopeCosts1.txt
  } cases[] = {
      {"a link pointing nowhere",
       [](const test::TestFolder& f) {
         fs::create_symlink(f.Path() / "outside.txt", f.Path() / "out/RopeCosts1.txt");
       }},
      {"a link to a file outside",
       [](const test::TestFolder& f) {
         f.Write("outside.txt", "precious");
         fs::create_symlink(f.Path() / "outside.txt", f.Path() / "out/RopeCosts1.txt");
       }},
      {"a link to a folder",
       [](const test::TestFolder& f) {
         fs::create_directories(f.Path() / "elsewhere");
         fs::create_symlink(f.Path() / "elsewhere", f.Path() / "out/RopeCosts1.txt");
       }},
      {"a folder",
       [](const test::TestFolder& f) { fs::create_directories(f.Path() / "out/RopeCosts1.txt"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestFolder folder;
    fs::create_directories(folder.Path() / "out");
    c.make(folder);
    // symlink_status describes the entry itself and not what it points to. With plain status a
    // link would look like its target, and fs::exists would call the link pointing nowhere absent,
    // making the name seem free.
    const auto before = fs::symlink_status(folder.Path() / "out/RopeCosts1.txt").type();
    // Read before and after the write: a difference would mean the new text went through the link.
    const std::string outside = test::TestFolder::Read(folder.Path() / "outside.txt");

    const auto result = DesignerExport::Write(folder.Path() / "out", "RopeCosts", "new");
    ASSERT_TRUE(result.ok) << result.error;
    // RopeCosts1.txt is occupied in every case, by a link or by a folder, so the export must land
    // on 2.
    EXPECT_EQ(result.file, folder.Path() / "out/RopeCosts2.txt");
    EXPECT_EQ(test::TestFolder::Read(result.file), "new");
    EXPECT_EQ(fs::symlink_status(folder.Path() / "out/RopeCosts1.txt").type(), before);
    EXPECT_EQ(test::TestFolder::Read(folder.Path() / "outside.txt"), outside);
    EXPECT_FALSE(fs::exists(folder.Path() / "elsewhere/RopeCosts2.txt"));
    EXPECT_EQ(DesignerExport::NextPath(folder.Path() / "out", "RopeCosts").filename(),
              "RopeCosts3.txt");
  }
}

TEST(DesignerExport, FloatsAndTheRewardTextAreWrittenAsDesignersTypeThem) {
  test::TestFolder folder;
  BalanceValues values;
  values.moneyRewardByLevel = {100, 250, 400};
  values.logoStatsEntriesHolder = {0.2f, 5};
  const GameDataManager data(values);
  const auto reward = data.ExportLevelMoneyRewardAmountsAsText(folder.Path());
  EXPECT_EQ(reward.file.filename(), "LevelMoneyRewardAmounts1.txt");
  EXPECT_EQ(test::TestFolder::Read(reward.file), "100,250,400");
  const auto logo = data.ExportLogoStatsAsJson(folder.Path());
  EXPECT_EQ(logo.file.filename(), "LogoStatsCosts1.txt");
  // 0.2f widened to double is about 0.200000003, so the writer has to pick the shortest text that
  // still gives the same float.
  EXPECT_EQ(test::TestFolder::Read(logo.file),
            "{\n    \"stampTime\": 0.2,\n    \"logoValue\": 5\n}");
}

TEST(DesignerExport, AFolderThatCannotBeMadeIsReported) {
  test::TestFolder folder;
  // A plain file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the test runs with.
  const auto blocker = folder.Write("blocker", "a file");
  const auto result = DesignerExport::Write(blocker / "out", "RopeCosts", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("cannot create the folder"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace game
