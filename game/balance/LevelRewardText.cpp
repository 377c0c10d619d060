/*
 * Turns reward text into a list of ints and back. Parse cuts the text at commas, trims and
 * converts each piece, and gives up on the whole text at the first bad one; Join writes the
 * numbers back in the same form.
 */
#include "game/balance/LevelRewardText.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<std::vector<int>> LevelRewardText::Parse(std::string_view text, std::string* why) {
  std::vector<int> rewards;
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no comma left, the piece runs to the end and start becomes size + 1, which ends the
    // loop. For "5," the second pass starts at 2, equal to the size, and finds an empty piece.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view piece = Trim(text.substr(start, comma - start));
    start = comma + 1;
    if (piece.empty()) continue;
    // from_chars takes no leading '+'; a sign is allowed the way a designer might type it.
    const std::string_view digits = piece.front() == '+' ? piece.substr(1) : piece;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the piece: "12a" converts to 12 but stops at the a, so it is refused. A
    // number too big for int is reported as out of range only when nothing follows its digits.
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
      std::string shown(piece.substr(0, 40));
      if (piece.size() > 40) shown += "...";
      if (why)
        *why = ec == std::errc::result_out_of_range && end == digits.data() + digits.size()
                   ? fmt::format("\"{}\" is out of range (a whole number from {} to {})", shown,
                                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                   : "\"" + shown + "\" is not a whole number";
      return std::nullopt;
    }
    rewards.push_back(value);
  }
  if (rewards.empty()) {
    if (why) *why = "no number in it";
    return std::nullopt;
  }
  return rewards;
}

std::string LevelRewardText::Join(const std::vector<int>& rewards) {
  std::string text;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(rewards[i]);
  }
  return text;
}

}  // namespace game
