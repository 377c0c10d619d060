/*
 * Turns the save record into XML and back, and enciphers or deciphers that text with one shared
 * cipher. The current cipher sits behind a mutex and is handed out as a shared pointer, so a
 * caller's copy stays alive after SetKeyText swaps in another.
 */
#include "game/persistence/Helper.h"

#include <mutex>

#include "BuildConfig.h"
#include "game/persistence/SaveXml.h"

namespace game {

namespace {

std::mutex& KeyMutex() {
  static std::mutex mutex;
  return mutex;
}

// Built on first use from the build's key text; touch the returned reference only while holding
// KeyMutex.
std::shared_ptr<const SaveCipher>& CurrentCipher() {
  static std::shared_ptr<const SaveCipher> cipher =
      std::make_shared<const SaveCipher>(threadline::build::kSaveKeyText);
  return cipher;
}

}  // namespace

std::string Helper::Serialize(const SaveState& state) {
  std::string xml;
  xml.reserve(4096);
  SaveXml::Write(state, xml);
  return xml;
}

engine::Result<SaveState> Helper::Deserialize(std::string_view xml) {
  return SaveXml::Read(xml);
}

engine::Result<std::string> Helper::Encrypt(std::string_view text) {
  return Cipher()->Encrypt(text);
}

engine::Result<std::string> Helper::Decrypt(std::string_view stored) {
  return Cipher()->Decrypt(stored);
}

void Helper::SetKeyText(std::string_view keyText) {
  auto cipher = std::make_shared<const SaveCipher>(keyText);
  std::lock_guard lock(KeyMutex());
  CurrentCipher() = std::move(cipher);
}

std::shared_ptr<const SaveCipher> Helper::Cipher() {
  std::lock_guard lock(KeyMutex());
  return CurrentCipher();
}

}  // namespace game
