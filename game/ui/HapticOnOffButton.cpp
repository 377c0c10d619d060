/*
 * Keeps a local copy of the saved haptics flag and draws the button from it, so a tap swaps the
 * picture first and then hands the new value to the save manager. The click listener is held only
 * between OnEnable and OnDisable, so enabling again does not make one tap flip the flag twice.
 */
#include "game/ui/HapticOnOffButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/persistence/SaveManager.h"

namespace game {

void HapticOnOffButton::ReadSetting() {
  // Without a save manager the flag keeps its default, on, and still counts as read.
  if (const SaveManager* saves = SaveManager::Instance()) _isHapticOn = saves->state.isHapticOn;
  _hasRead = true;
}

void HapticOnOffButton::Start() {
  ReadSetting();
  ShowSprite();
}

void HapticOnOffButton::OnEnable() {
  // Before the first draw: Start comes only before the first Update.
  if (!_hasRead) ReadSetting();
  if (engine::Button* button = hapticButton.Get())
    _clickHandle = button->onClick.AddListener([this] { OnClick(); });
  ShowSprite();
}

void HapticOnOffButton::OnDisable() {
  if (engine::Button* button = hapticButton.Get()) button->onClick.RemoveListener(_clickHandle);
  _clickHandle = 0;
}

void HapticOnOffButton::ShowSprite() {
  engine::Image* image = buttonImage.Get();
  if (!image) {
    if (engine::Button* button = hapticButton.Get())
      image = button->gameObject().GetComponent<engine::Image>();
  }
  if (image) image->sprite = _isHapticOn ? hapticOnSprite : hapticOffSprite;
}

void HapticOnOffButton::OnClick() {
  _isHapticOn = !_isHapticOn;
  ShowSprite();
  if (SaveManager* saves = SaveManager::Instance()) saves->SetHaptic(_isHapticOn);
}

}  // namespace game
