#include <gtest/gtest.h>

#include <fstream>

#include "app/ContentDir.h"
#include "support/ScratchDir.h"

namespace {

void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "{}";
}

}  // namespace

// An installed executable reads the content under its own prefix; a folder there that holds
// no balance file (a stray share/threadline, a build tree) is not taken for content.
TEST(ContentDir, TheInstalledContentIsFoundFromTheExecutable) {
  const struct {
    const char* what;
    const char* balanceFile;  // made under the prefix, or nullptr
    const char* executable;   // under the prefix
    const char* fromBinDir;
    const char* expected;  // under the prefix, or nullptr for none
  } cases[] = {
      {"the usual layout", "share/threadline/balance.json", "bin/threadline", "../share/threadline",
       "share/threadline"},
      {"a games bin folder", "share/threadline/balance.json", "games/threadline",
       "../share/threadline", "share/threadline"},
      {"no content installed", nullptr, "bin/threadline", "../share/threadline", nullptr},
      {"a content folder without its balance file", "share/threadline/levels/levels.json",
       "bin/threadline", "../share/threadline", nullptr},
      {"a folder named like the balance file", "share/threadline/balance.json/x", "bin/threadline",
       "../share/threadline", nullptr},
      {"no way from the executable", "share/threadline/balance.json", "bin/threadline", "",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchDir prefix;
    if (c.balanceFile) Touch(prefix / c.balanceFile);
    const auto found = app::InstalledContentDir(prefix / c.executable, c.fromBinDir);
    if (c.expected) {
      ASSERT_TRUE(found.has_value());
      // Normal form: messages name /usr/share/threadline, not /usr/bin/../share/threadline.
      EXPECT_EQ(*found, prefix / c.expected);
    } else {
      EXPECT_FALSE(found.has_value()) << *found;
    }
  }
  EXPECT_FALSE(app::InstalledContentDir({}, "../share/threadline").has_value());
}

// The test binary is no installed game: the default is the source tree's content.
TEST(ContentDir, ABuildTreeBinaryReadsTheSourceContent) {
  EXPECT_EQ(app::DefaultContentDir(), std::filesystem::path(THREADLINE_SOURCE_DIR) / "content");
}
