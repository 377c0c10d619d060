// Reading content/balance.json into the configured balance values. The file is ours, so it
// is read strictly: a wrong type, a number out of range, an unknown key or a value the game
// cannot play with (negative start money, a gap between ads of 0 or less, a pad price below
// 1) fails with the file, the field and why, one line per problem.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/balance/BalanceValues.h"

namespace game {

class BalanceFile {
 public:
  struct Result {
    std::optional<BalanceValues> values;
    // "content/balance.json: field levelRopeCostsEntriesHolder.ropeCostsEntries[0].level:
    // expected a whole number, got the text \"one\"" when `values` is empty; one line per
    // problem.
    std::string error;
  };

  static Result Load(const std::filesystem::path& file);
  // `origin` names the text in error messages.
  static Result Parse(const std::string& text, const std::string& origin);

  // content/balance.json under `contentDir`.
  static std::filesystem::path PathIn(const std::filesystem::path& contentDir) {
    return contentDir / "balance.json";
  }
};

}  // namespace game
