// The haptics switch on the HUD: shows the setting as it is (haptics on: the phone that
// vibrates; off: the slashed one) and stores the flipped setting on each tap.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"

namespace engine {
class Image;
}

namespace game {

class HapticOnOffButton : public engine::Component {
 public:
  std::string hapticOnSprite = "haptics_on";
  std::string hapticOffSprite = "haptics_off";
  engine::ObjectRef<engine::Button> hapticButton;
  // The picture to swap; none: the image on the button's object.
  engine::ObjectRef<engine::Image> buttonImage;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsHapticOn() const { return _isHapticOn; }

 private:
  void ReadSetting();
  void ShowSprite();
  void OnClick();

  bool _isHapticOn = true;
  bool _hasRead = false;
  engine::ClickEvent::Handle _clickHandle = 0;
};

}  // namespace game
