// The four conversions between the save record and its stored text: the record as XML
// (Serialize / Deserialize) and that text enciphered and Base64-encoded (Encrypt /
// Decrypt). The key text is class-wide, taken from the build setting unless set.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveState.h"

namespace game {

class Helper {
 public:
  static std::string Serialize(const SaveState& state);
  static engine::Result<SaveState> Deserialize(std::string_view xml);
  static engine::Result<std::string> Encrypt(std::string_view text);
  static engine::Result<std::string> Decrypt(std::string_view stored);

  // Replaces the key text for every later call. Saves written under one key open only
  // with the same key: this exists for tools and tests, the game keeps the build's.
  static void SetKeyText(std::string_view keyText);
  // The cipher of the current key text, for work that runs off the main thread.
  static std::shared_ptr<const SaveCipher> Cipher();
};

}  // namespace game
