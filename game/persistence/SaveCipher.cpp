/*
 * Enciphers save text with OpenSSL and wraps it in Base64, and undoes both in the opposite order.
 * The constructor derives the key once and records in _keyReady whether that worked, since it has
 * no result to return; Encipher and Decipher check the flag before anything else. Each step
 * returns an error with its reason, and Encrypt and Decrypt pass a failed step's error on
 * unchanged.
 */
#include "game/persistence/SaveCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "game/core/QuotedText.h"

namespace game {

namespace {

constexpr int kBlockSize = 8;

// Fetched once: an implicit fetch on every call costs a provider lookup each save.
const EVP_CIPHER* TripleDes() {
  // A failed fetch is remembered as null too, so from then on each Encipher and Decipher call
  // reports an error.
  static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
  return cipher;
}

std::string OpenSslReason() {
  // This takes the oldest entry of the thread's error queue; the rest are cleared so that a later
  // failure does not report them as its own.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "no detail from OpenSSL";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const auto* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

bool IsBase64Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

SaveCipher::SaveCipher(std::string_view keyText) {
  unsigned int size = 0;
  // MD5 gives 16 bytes, exactly the two 8-byte DES keys that this cipher takes.
  _keyReady =
      EVP_Digest(keyText.data(), keyText.size(), _key.data(), &size, EVP_md5(), nullptr) == 1 &&
      size == _key.size();
  ERR_clear_error();
}

engine::Result<std::string> SaveCipher::Encipher(std::string_view bytes) const {
  if (!_keyReady || TripleDes() == nullptr)
    return engine::Error("Triple DES or MD5 is not available from OpenSSL: " + OpenSslReason());
  Context context(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 8 bytes, so one extra block is always enough: 13 bytes become 16, and 16
  // become 24.
  std::string out(bytes.size() + kBlockSize, '\0');
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  if (!context ||
      EVP_EncryptInit_ex2(context.get(), TripleDes(), _key.data(), nullptr, nullptr) != 1 ||
      EVP_EncryptUpdate(context.get(), data, &written, Bytes(bytes),
                        static_cast<int>(bytes.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), data + written, &last) != 1)
    return engine::Error("could not encipher the save: " + OpenSslReason());
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

engine::Result<std::string> SaveCipher::Decipher(std::string_view bytes) const {
  if (!_keyReady || TripleDes() == nullptr)
    return engine::Error("Triple DES or MD5 is not available from OpenSSL: " + OpenSslReason());
  if (bytes.empty()) return engine::Error("the cipher text is empty");
  // Padded output is always whole blocks, so another length means that bytes were lost or added.
  if (bytes.size() % kBlockSize != 0)
    return engine::Error("the cipher text is " + std::to_string(bytes.size()) +
                         " bytes, not whole 8-byte blocks (truncated or damaged)");
  Context context(EVP_CIPHER_CTX_new());
  std::string out(bytes.size() + kBlockSize, '\0');
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  if (!context ||
      EVP_DecryptInit_ex2(context.get(), TripleDes(), _key.data(), nullptr, nullptr) != 1 ||
      EVP_DecryptUpdate(context.get(), data, &written, Bytes(bytes),
                        static_cast<int>(bytes.size())) != 1)
    return engine::Error("could not decipher the save: " + OpenSslReason());
  // The last block is held back until this call, which checks and strips its padding. A wrong key
  // normally fails here, though it can produce valid padding by chance, so success does not prove
  // the key right.
  if (EVP_DecryptFinal_ex(context.get(), data + written, &last) != 1) {
    ERR_clear_error();
    return engine::Error(
        "the cipher text does not decipher to a padded record (wrong save key, or damaged data)");
  }
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

std::string SaveCipher::EncodeBase64(std::string_view bytes) {
  // Every started group of 3 bytes takes 4 characters, and EVP_EncodeBlock also writes a closing
  // NUL: 5 bytes need 8 + 1. The returned size leaves the NUL out, so the resize drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                   static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(size));
  return out;
}

engine::Result<std::string> SaveCipher::DecodeBase64(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsBase64Blank(c)) continue;
    // '=' may stand only at the end: once one is counted, any later letter is an error. Blanks
    // between or after them are still skipped.
    if (c == '=') {
      ++padding;
    } else if (!IsBase64Letter(c) || padding > 0) {
      const std::string shown = IsBase64Letter(c) ? "a letter after the '=' padding"
                                                  : "the character " + QuotedText({&c, 1});
      // The position counts from 1 in the text as given, skipped blanks included.
      return engine::Error("the text is not Base64: " + shown + " at position " +
                           std::to_string(i + 1));
    }
    clean += c;
  }
  if (clean.empty()) return engine::Error("the text is empty, not Base64");
  if (clean.size() % 4 != 0 || padding > 2)
    return engine::Error("the text is not Base64: " + std::to_string(clean.size()) +
                         " characters do not form whole 4-character groups (truncated?)");
  std::string out(clean.size() / 4 * 3, '\0');
  const int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(clean),
                                   static_cast<int>(clean.size()));
  if (size < 0) return engine::Error("the text is not Base64");
  // EVP_DecodeBlock counts each '=' as a zero byte of output, so those are cut off: 8 characters
  // with one '=' decode to 6 bytes, of which 5 are kept.
  out.resize(static_cast<std::size_t>(size) - padding);
  return out;
}

engine::Result<std::string> SaveCipher::Encrypt(std::string_view text) const {
  auto cipherText = Encipher(text);
  if (!cipherText) return cipherText;
  return EncodeBase64(*cipherText);
}

engine::Result<std::string> SaveCipher::Decrypt(std::string_view stored) const {
  auto bytes = DecodeBase64(stored);
  if (!bytes) return bytes;
  return Decipher(*bytes);
}

}  // namespace game
