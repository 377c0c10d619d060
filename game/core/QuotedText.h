// Outside input (a command-line word, a file's text, a stored value) shown inside a
// message: in single quotes, with control bytes escaped so a message can never move the
// terminal's cursor or change its colours, and cut after `maxShown` bytes so a huge token
// cannot bury the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// 'text' as described above; a cut text ends in "..." inside the quotes.
std::string QuotedText(std::string_view text, std::size_t maxShown = 60);
// The same escaping and cutting without the quotes, for a message made elsewhere (such as
// a command-line parser's) that may hold input; every token longer than `maxToken` is cut.
std::string EscapedMessage(std::string_view message, std::size_t maxToken = 256);

}  // namespace game
