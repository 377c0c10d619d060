/*
 * Runs the balance and upgrade exports into temporary folders and checks the files, the printed
 * list and the error text they leave. Most tests call ExportBalance or ExportUpgrades directly,
 * with string streams in place of the terminal; they expect 0 for success and 1 for content that
 * cannot be loaded. The test of the remote configuration starts the program as a child process
 * instead, because there the option itself is under test. Exported upgrades are read back through
 * game::ParseJsonRecord, so those checks look at parsed values and not at the layout of the text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/tools/ExportTools.h"
#include "game/balance/UpgradeTypeUpgradeDataEntriesHolder.h"
#include "support/RunProcess.h"
#include "support/TestFolder.h"

namespace app {
namespace {

TEST(ExportTools, BalanceWritesEveryTableFromTheShippedContent) {
  test::TestFolder folder;
  std::ostringstream out, err;
  ASSERT_EQ(ExportBalance(folder.Path(), out, err), 0) << err.str();
  for (const char* name :
       {"ModelPowerUpData1.txt", "YarnPowerUpData1.txt", "YarnInfiniteData1.txt",
        "ShopEventData1.txt", "OneMachineBrandOfferData1.txt", "AllMachinesBrandOfferData1.txt",
        "ModelUnlockCosts1.txt", "ManagerDemandAmounts1.txt", "RopeCosts1.txt",
        "SewingMachineCosts1.txt", "SewingMachineValues1.txt", "HRRoomCosts1.txt",
        "StatsRoomCosts1.txt", "LogoStatsCosts1.txt", "LevelMoneyRewardAmounts1.txt"}) {
    // Each name has to be both on disk and in the printed list, so a file written silently fails
    // just as one listed but not written does.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / name)) << name;
    EXPECT_NE(out.str().find(name), std::string::npos) << name;
  }
}

TEST(ExportTools, UpgradesWriteTheRemoteFormatOfEachLevelLeavingOutIgnoredOnes) {
  test::TestFolder folder;
  std::ostringstream out, err;
  ASSERT_EQ(ExportUpgrades(folder.Path(), out, err), 0) << err.str();
  game::UpgradeTypeUpgradeDataEntriesHolder holder;
  const auto text = test::TestFolder::Read(folder.Path() / "Level2UpgradeData1.txt");
  // ParseJsonRecord returns its error as text, and an empty string means success.
  ASSERT_EQ(game::ParseJsonRecord(text, {}, holder), "");
  ASSERT_FALSE(holder.UpgradeDataEntries.empty());
  EXPECT_EQ(holder.UpgradeDataEntries[0].UpgradeType, "PlayerCapacity");
  // ModelOffer stands for the ignored upgrades here: it must not appear in level 2's file at all.
  for (const auto& e : holder.UpgradeDataEntries) EXPECT_NE(e.UpgradeType, "ModelOffer");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Level1UpgradeData1.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Level3UpgradeData1.txt"));
}

TEST(ExportTools, ADanglingLinkInTheOutputFolderIsNeverFollowed) {
  test::TestFolder folder;
  const auto out = folder.Path() / "out";
  std::filesystem::create_directories(out);
  const auto target = folder.Path() / "outside" / "RopeCosts.txt";
  // The link's target does not exist but its folder does, so a write through the link would
  // succeed and create the file. Without this folder the write would fail anyway and the test
  // would prove nothing.
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::create_symlink(target, out / "RopeCosts1.txt");
  std::ostringstream printed, err;
  ASSERT_EQ(ExportBalance(out, printed, err), 0) << err.str();
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::is_symlink(out / "RopeCosts1.txt"));
  // The taken name is passed over for the next number, and the link stays as it was.
  // symlink_status looks at the entry itself, so a link to a regular file would not pass here.
  // exists() follows links and would call the dangling one absent.
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(out / "RopeCosts2.txt")));
}

// The output folder comes from the command line: the files written are listed quoted, so an
// escape sequence in the folder's name never reaches the terminal raw.
TEST(ExportTools, TheListOfWrittenFilesNeverEchoesRawControlBytes) {
  test::TestFolder folder;
  // Holds two terminal commands, one to clear the screen and one to set the window title, the
  // latter ended by the bell byte 0x07.
  const auto out = folder.Path() / "out\x1b[2J\x1b]0;owned\x07";
  std::ostringstream printed, err;
  ASSERT_EQ(ExportBalance(out, printed, err), 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(out / "RopeCosts1.txt"));
  EXPECT_EQ(printed.str().find('\x1b'), std::string::npos) << printed.str();
  EXPECT_EQ(printed.str().find('\x07'), std::string::npos) << printed.str();
  // The doubled backslashes stand for single ones in the output: the escape byte has to appear as
  // the four visible characters \x1b. The closing quote and the newline show that the path ends
  // its line.
  EXPECT_NE(printed.str().find("/out\\x1b[2J\\x1b]0;owned\\x07/RopeCosts1.txt'\n"),
            std::string::npos)
      << printed.str();

  // The same for a folder that cannot be made.
  const auto blocked = folder.Write("file\x1b[31m", "");
  // blocked is a regular file, so no folder can be made below it. Its name carries an escape byte
  // that the error message must not repeat raw.
  ExportBalance(blocked / "sub", printed, err);
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("cannot create the folder"), std::string::npos) << err.str();
}

TEST(ExportTools, ABadContentFolderFailsWithItsMessage) {
  test::TestFolder folder;
  // The wait is given as text where a number is due. This is the only file in the content folder,
  // so the upgrades export below fails for a different reason: it has no upgrades folder to read.
  folder.Write("content/balance.json", R"({"unlockWait": "soon"})");
  std::ostringstream out, err;
  EXPECT_EQ(ExportBalance(folder.Path() / "out", out, err, folder.Path() / "content"), 1);
  EXPECT_NE(err.str().find("balance.json: field unlockWait: expected a number"), std::string::npos)
      << err.str();
  // err still holds the first message, so each search looks for text that only its own export
  // would write.
  EXPECT_EQ(ExportUpgrades(folder.Path() / "out", out, err, folder.Path() / "content"), 1);
  EXPECT_NE(err.str().find("upgrades: cannot read the folder"), std::string::npos) << err.str();
  // Neither failure may leave the output folder behind, so the content has to be loaded before the
  // folder is made.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out"));
}

// What a player with that remote configuration gets is what the designer sees exported.
TEST(ExportTools, TheRemoteConfigurationOnTheCommandLineAppliesToBothExports) {
  test::TestFolder folder;
  // Overrides one plain string and one nested record, so both forms of remote value are followed
  // through to an exported file.
  const auto remote = folder.Write("remote.json", R"({
    "level_money_amounts": "700,1400",
    "level1_upgrades_data": {"UpgradeDataEntries": [{"UpgradeType": "PlayerCapacity",
      "UpgradeData": {"upgradeCosts": [11, 22], "upgradeCostsAd": [1, 1],
                      "upgradeValues": [3, 4, 5]}}]}})");
  const std::string common = " --remote-config '" + remote.string() + "'";
  for (const char* kind : {"balance", "upgrades"}) {
    // Each export gets a folder of its own, named after its kind, and the same remote file.
    const auto r = testsupport::RunThreadline(std::string("export ") + kind + " --out '" +
                                              (folder.Path() / kind).string() + "'" + common);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  EXPECT_EQ(test::TestFolder::Read(folder.Path() / "balance" / "LevelMoneyRewardAmounts1.txt"),
            "700,1400");
  game::UpgradeTypeUpgradeDataEntriesHolder holder;
  ASSERT_EQ(game::ParseJsonRecord(
                test::TestFolder::Read(folder.Path() / "upgrades" / "Level1UpgradeData1.txt"), {},
                holder),
            "");
  ASSERT_FALSE(holder.UpgradeDataEntries.empty());
  EXPECT_EQ(holder.UpgradeDataEntries[0].UpgradeType, "PlayerCapacity");
  // The costs 11 and 22 come from the remote file above, so finding them shows that the level's
  // table was replaced.
  EXPECT_EQ(holder.UpgradeDataEntries[0].UpgradeData.upgradeCosts, (std::vector<int>{11, 22}));
}

}  // namespace
}  // namespace app
