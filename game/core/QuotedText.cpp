/*
 * Both functions copy their input byte by byte through AppendEscaped, which spells out control
 * bytes and leaves the rest, UTF-8 included, unchanged. QuotedText limits the whole text,
 * EscapedMessage each space-separated token. The limits count input bytes, so escapes can make the
 * output longer.
 */
#include "game/core/QuotedText.h"

namespace game {

namespace {

void AppendEscaped(std::string& out, char c) {
  // Where char is signed, UTF-8 bytes are negative and would pass the < 0x20 test below.
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    // High half first: byte 0x1B is written as \x1b.
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  } else {
    out += c;
  }
}

// Cuts at a character boundary: never inside a UTF-8 sequence.
std::size_t CutAt(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

}  // namespace

std::string QuotedText(std::string_view text, std::size_t maxShown) {
  const bool cut = text.size() > maxShown;
  // With maxShown = 1 and a two-byte first character, the cut moves back from 1 to 0.
  const std::string_view shown = cut ? text.substr(0, CutAt(text, maxShown)) : text;
  std::string out = "'";
  for (char c : shown) AppendEscaped(out, c);
  if (cut) out += "...";
  out += '\'';
  return out;
}

std::string EscapedMessage(std::string_view message, std::size_t maxToken) {
  std::string out;
  std::size_t tokenLength = 0;
  bool cutting = false;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    if (c == ' ') {
      tokenLength = 0;
      cutting = false;
      out += c;
      continue;
    }
    if (cutting) continue;
    // A token is cut only where a new character begins, so a multi-byte one may run slightly past
    // maxToken.
    if (tokenLength >= maxToken && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      out += "...";
      cutting = true;
      continue;
    }
    ++tokenLength;
    AppendEscaped(out, c);
  }
  return out;
}

}  // namespace game
