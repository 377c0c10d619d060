// The cipher of the stored save: two-key Triple DES (K1 K2 K1) in ECB mode with PKCS#7
// padding and no IV, keyed by the MD5 digest of the save key text, wrapped in standard
// Base64 with '=' padding. Weak by today's measure, but it is the format every stored
// save is in; it keeps casual editing out, nothing more.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace game {

class SaveCipher {
 public:
  explicit SaveCipher(std::string_view keyText);

  // Text (its UTF-8 bytes) -> enciphered -> Base64.
  engine::Result<std::string> Encrypt(std::string_view text) const;
  // Base64 -> deciphered -> text. Fails on bad Base64, a cipher text that is not whole
  // blocks, or padding that does not check out (the wrong key, or damaged data).
  engine::Result<std::string> Decrypt(std::string_view stored) const;

  // The steps on their own (the tools and the benchmarks use them).
  engine::Result<std::string> Encipher(std::string_view bytes) const;
  engine::Result<std::string> Decipher(std::string_view bytes) const;
  static std::string EncodeBase64(std::string_view bytes);
  // Skips blanks (space, tab, CR, LF) as the reference decoder does.
  static engine::Result<std::string> DecodeBase64(std::string_view text);

 private:
  std::array<unsigned char, 16> _key{};
  bool _keyReady = false;
};

}  // namespace game
