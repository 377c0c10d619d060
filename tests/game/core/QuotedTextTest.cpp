/*
 * Pins down how text is made printable for messages: QuotedText puts it in single quotes and cuts
 * it after 60 bytes at most, while EscapedMessage adds no quotes and shortens long words one by
 * one.
 */
#include <gtest/gtest.h>

#include "game/core/QuotedText.h"

namespace {

TEST(QuotedText, EscapesControlBytesAndCutsLongTexts) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"plain", "'plain'"},
      {"", "''"},
      {"a\x1b[31mb", "'a\\x1b[31mb'"},
      {"tab\tnew\nline\rcr\x7f", "'tab\\tnew\\nline\\rcr\\x7f'"},
      {"gr\xC3\xBC\xC3\x9F", "'gr\xC3\xBC\xC3\x9F'"},  // UTF-8 stays as it is
      {std::string(61, 'x'), "'" + std::string(60, 'x') + "...'"},
      // Never cut inside a UTF-8 sequence.
      {std::string(59, 'x') + "\xC3\xBC" + "yy", "'" + std::string(59, 'x') + "...'"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::QuotedText(c.text), c.quoted) << c.quoted;
}

TEST(QuotedText, MessagesKeepTheirWordsAndLoseControlBytesAndLongTokens) {
  EXPECT_EQ(game::EscapedMessage("unknown option --x\x1b[2J here", 80),
            "unknown option --x\\x1b[2J here");
  // The limit of 10 holds for a single word, not for the message, so the words around the z's stay
  // whole.
  EXPECT_EQ(game::EscapedMessage("word " + std::string(100, 'z') + " end", 10),
            "word zzzzzzzzzz... end");
}

}  // namespace
