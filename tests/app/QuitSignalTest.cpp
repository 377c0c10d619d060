#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "app/DataStore.h"
#include "app/QuitSignal.h"
#include "game/persistence/Helper.h"
#include "game/persistence/SaveManager.h"
#include "support/RunProcess.h"
#include "support/ScratchDir.h"

namespace {

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

TEST(QuitSignal, EitherSignalOnlyRaisesTheFlag) {
  for (int signal : {SIGINT, SIGTERM}) {
    app::QuitSignal::Reset();
    app::QuitSignal::Install();
    EXPECT_FALSE(app::QuitSignal::Requested());
    std::raise(signal);  // this test process goes on
    EXPECT_TRUE(app::QuitSignal::Requested()) << signal;
    std::signal(signal, SIG_DFL);
  }
  std::signal(SIGINT, SIG_DFL);
  app::QuitSignal::Reset();
}

// A headless run stopped by a signal once a level change has been saved: it ends like a
// run that reached its last frame, and the record it queued for the writer thread is in
// the store.
TEST(QuitSignal, ASignalledHeadlessRunQuitsWithTheSaveFlushed) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    testsupport::ScratchDir dir;
    testsupport::RunningThreadline run("--headless --frames 100000 --next-level 1 --data-dir " +
                                       Quoted(dir.Path()));
    ASSERT_TRUE(run.WaitForLine("level_started level 1"));
    run.Signal(signal);
    const testsupport::ProcessResult r = run.Wait();
    EXPECT_EQ(run.TerminatingSignal(), 0) << r.output;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("levelCounter=1"), std::string::npos) << r.output;

    auto store = app::OpenDataStoreReadOnly(dir.Path());
    ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
    auto stored = (*store)->Get(game::SaveManager::kSaveKey);
    ASSERT_TRUE(stored.Ok() && stored->has_value());
    auto record = game::Helper::Deserialize(*game::Helper::Decrypt(**stored));
    ASSERT_TRUE(record.Ok()) << record.ErrorMessage();
    EXPECT_EQ(record->levelCounter, 1);
    EXPECT_GT(record->currentCurrencyAmount, 0);  // the reward of the first level
  }
}

}  // namespace
