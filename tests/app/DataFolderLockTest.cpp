#include <gtest/gtest.h>

#include <string>

#include "app/DataFolderLock.h"
#include "app/DataStore.h"
#include "support/RunProcess.h"
#include "support/SaveVectors.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::RunThreadline;

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

TEST(DataFolderLock, OneHolderAtATime) {
  testsupport::ScratchDir dir;
  {
    auto first = app::DataFolderLock::Acquire(dir.Path());
    ASSERT_TRUE(first.Ok()) << first.ErrorMessage();
    auto second = app::DataFolderLock::Acquire(dir.Path());
    ASSERT_FALSE(second.Ok());
    EXPECT_NE(second.ErrorMessage().find("is in use by another threadline process"),
              std::string::npos)
        << second.ErrorMessage();
    // The store of the game takes the same lock.
    auto store = app::OpenDataStore(dir.Path());
    EXPECT_FALSE(store.Ok());
  }
  EXPECT_TRUE(app::DataFolderLock::Acquire(dir.Path()).Ok());  // let go with its holder
  auto store = app::OpenDataStore(dir.Path());
  ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
  EXPECT_FALSE(app::DataFolderLock::Acquire(dir.Path()).Ok());  // held while the store lives
}

// A second game on a folder in use says so and exits; the save tools may still look, and a
// reset is refused.
TEST(DataFolderLock, ASecondRunOnAFolderInUseIsRefused) {
  testsupport::ScratchDir dir;
  {
    auto store = app::OpenDataStore(dir.Path());
    ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
    ASSERT_TRUE((*store)->Set("save", testsupport::ReadSaveVector("rich.b64")).Ok());
    ASSERT_TRUE((*store)->Flush().Ok());
  }
  auto held = app::DataFolderLock::Acquire(dir.Path());  // as a running game holds it
  ASSERT_TRUE(held.Ok());

  const auto game = RunThreadline("--headless --frames 5 --data-dir " + Quoted(dir.Path()));
  EXPECT_EQ(game.exitCode, 1) << game.output;
  EXPECT_NE(game.output.find("is in use by another threadline process"), std::string::npos)
      << game.output;
  // A reset while the game runs is refused (2), as the save tools' refusals are.
  const auto reset = RunThreadline("save reset --yes --data-dir " + Quoted(dir.Path()));
  EXPECT_EQ(reset.exitCode, 2) << reset.output;
  EXPECT_NE(reset.output.find("is in use"), std::string::npos) << reset.output;

  const auto show = RunThreadline("save show --data-dir " + Quoted(dir.Path()));
  EXPECT_EQ(show.exitCode, 0) << show.output;
  EXPECT_NE(show.output.find("<levelCounter>7</levelCounter>"), std::string::npos) << show.output;
}

}  // namespace
