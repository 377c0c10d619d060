// The advertisement button of an upgrade entry. Its loading look (an advertisement is not
// ready) greys it and swaps the icons, but never makes it unclickable.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/UpgradableObjectButton.h"

namespace game {

class UpgradableObjectButtonRewarded : public UpgradableObjectButton {
 public:
  engine::ObjectRef<engine::Image> loadingImage;
  engine::ObjectRef<engine::GameObject> adIconLoading;
  std::string normalButtonSprite;
  std::string grayedOutButtonSprite;
  engine::ObjectRef<engine::GameObject> adIconActive;
  engine::ObjectRef<engine::GameObject> freeText;

  void SetLoadingActive(bool value);
  bool LoadingActive() const { return _loading; }

 private:
  bool _loading = false;
};

}  // namespace game
