/*
 * Switches the button between its loading and ready looks: one pair of objects shows while
 * loading, the other when ready, and the background sprite follows. Empty references are skipped,
 * but the flag is stored regardless.
 */
#include "game/ui/UpgradableObjectButtonRewarded.h"

namespace game {

void UpgradableObjectButtonRewarded::SetLoadingActive(bool value) {
  _loading = value;
  if (engine::Image* image = loadingImage.Get()) image->gameObject().SetActive(value);
  if (engine::GameObject* icon = adIconLoading.Get()) icon->SetActive(value);
  if (engine::GameObject* icon = adIconActive.Get()) icon->SetActive(!value);
  if (engine::GameObject* text = freeText.Get()) text->SetActive(!value);
  if (engine::Button* b = Button())
    if (auto* picture = b->gameObject().GetComponent<engine::Image>())
      picture->sprite = value ? grayedOutButtonSprite : normalButtonSprite;
}

}  // namespace game
