/*
 * Tests SaveCipher by itself: text goes through encryption and Base64 and back, and damaged input
 * must come back as an error that names its cause. Valid input comes from the stored reference
 * file or is encrypted on the spot. The failure cases break that input at different depths, from
 * the Base64 characters down to the last cipher block.
 */
#include <gtest/gtest.h>

#include "BuildConfig.h"
#include "game/persistence/SaveCipher.h"
#include "support/SaveVectors.h"

namespace {

using game::SaveCipher;

const SaveCipher& GameCipher() {
  static const SaveCipher cipher(threadline::build::kSaveKeyText);
  return cipher;
}

TEST(SaveCipher, EncryptsAndDecryptsAnyText) {
  // Lengths 0, 7 and 8 lie around the 8-byte block size. The explicit length on the last text
  // carries it past its zero byte, where a plain C string would end.
  for (const std::string& text : {std::string(), std::string("1234567"), std::string("12345678"),
                                  std::string("Ümlaut \xE2\x9C\x93 and a \0 byte", 23)}) {
    auto stored = GameCipher().Encrypt(text);
    ASSERT_TRUE(stored.Ok()) << stored.ErrorMessage();
    auto back = GameCipher().Decrypt(*stored);
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(*back, text);
  }
}

TEST(SaveCipher, Base64SkipsBlanksLikeTheReferenceDecoder) {
  auto bytes = SaveCipher::DecodeBase64(" SGVs\r\nbG8=\n");
  ASSERT_TRUE(bytes.Ok()) << bytes.ErrorMessage();
  EXPECT_EQ(*bytes, "Hello");
  EXPECT_EQ(SaveCipher::EncodeBase64("Hello"), "SGVsbG8=");
}

std::string Reencoded(const std::string& bytes) {
  return SaveCipher::EncodeBase64(bytes);
}

TEST(SaveCipher, BadStoredTextIsReportedNotGuessed) {
  const std::string stored = testsupport::ReadSaveVector("rich.b64");
  // Having the raw bytes lets a case damage the cipher text and encode it again, so that the
  // Base64 step passes and the block or key check has to notice.
  const std::string cipherBytes = *SaveCipher::DecodeBase64(stored);
  struct Case {
    const char* what;
    std::string stored;
    const SaveCipher* cipher;
    const char* fragment;
  };
  const SaveCipher wrongKey("Thr34dl1ne-S4ve!k");
  const Case cases[] = {
      {"empty", "", &GameCipher(), "empty"},
      {"not base64", "Vn9wFkxq%QVWu", &GameCipher(), "character '%' at position 9"},
      {"cut base64", stored.substr(0, stored.size() - 2), &GameCipher(), "4-character groups"},
      {"letters after padding", "SGVsbG8=SGVs", &GameCipher(), "after the '=' padding"},
      {"truncated cipher text", Reencoded(cipherBytes.substr(0, cipherBytes.size() - 3)),
       &GameCipher(), "not whole 8-byte blocks"},
      {"wrong key", stored, &wrongKey, "wrong save key"},
      {"damaged last block", Reencoded(cipherBytes.substr(0, cipherBytes.size() - 8) + "12345678"),
       &GameCipher(), "wrong save key, or damaged data"},
  };
  for (const Case& c : cases) {
    auto text = c.cipher->Decrypt(c.stored);
    ASSERT_FALSE(text.Ok()) << c.what;
    EXPECT_NE(text.ErrorMessage().find(c.fragment), std::string::npos)
        << c.what << ": " << text.ErrorMessage();
  }
}

}  // namespace
