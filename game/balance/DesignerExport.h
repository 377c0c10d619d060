// Designer exports: the current value of a balance table or upgrade holder written to a
// new text file "<BaseName><n>.txt" in an output folder, where n is one more than the
// number of files there already matching "<BaseName>*.txt". The base names are fixed by
// the callers, never taken from input. An existing entry is never followed or overwritten:
// when the counted name is taken (an earlier export was deleted, or a link or folder sits
// there), n moves on to the next free one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class DesignerExport {
 public:
  struct Result {
    bool ok = false;
    std::filesystem::path file;
    // The file and why, when not ok.
    std::string error;
  };

  // Creates `folder` when missing.
  static Result Write(const std::filesystem::path& folder, std::string_view baseName,
                      const std::string& text);

  // The name the next export of `baseName` would take (the folder need not exist).
  static std::filesystem::path NextPath(const std::filesystem::path& folder,
                                        std::string_view baseName);

 private:
  // Regular files in `folder` named "<baseName>*.txt".
  static int CountExisting(const std::filesystem::path& folder, std::string_view baseName);
};

}  // namespace game
