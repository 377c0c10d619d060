// The level reward list as text ("level_money_amounts" and its export): decimal whole
// numbers separated by commas, such as "100,250,400". Empty pieces are skipped, so
// "5,,7," is [5, 7]; spaces around a number are tolerated.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelRewardText {
 public:
  // The numbers in order, or nothing (with the reason in `why`) when a piece is not a
  // whole number or no number is left at all: an empty list would pay no level reward.
  static std::optional<std::vector<int>> Parse(std::string_view text, std::string* why = nullptr);
  // "100,250,400": no spaces, no trailing comma.
  static std::string Join(const std::vector<int>& rewards);
};

}  // namespace game
