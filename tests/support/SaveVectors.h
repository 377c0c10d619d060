// The reference save vectors (written by an independent implementation) and the records
// they hold, for tests of the stored form.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/persistence/SaveState.h"
#include "support/SampleRecords.h"

namespace testsupport {

// The folder of the vectors: the copy in the repository, else the shared folder beside
// the source tree.
inline std::filesystem::path SaveVectorDir() {
  for (std::filesystem::path dir :
       {std::filesystem::path(THREADLINE_SOURCE_DIR) / "tests/fixtures/save-vectors",
        std::filesystem::path(THREADLINE_SHARED_DIR) / "save-vectors"})
    if (std::filesystem::is_directory(dir)) return dir;
  ADD_FAILURE() << "save vectors not found";
  return {};
}

// The bytes of one vector file ("rich.xml", "fresh.b64").
inline std::string ReadSaveVector(const std::string& name) {
  std::ifstream in(SaveVectorDir() / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read save vector " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with every `from` replaced by `to`.
inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace testsupport
