/*
 * Records how each amount text looks when the panel awakes and puts it back to that look on every
 * enabling. Awake has to capture before the first Reset, which skips holders that were never
 * initialized.
 */
#include "game/ui/PanelWithCurrencyAmounts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyAmountHolder::Initialize() {
  engine::Text* text = amountText.Get();
  if (!text) return;
  capturedTextColor = text->color;
  // Optional: without a RectTransform the captured position stays (0, 0) and the holder still
  // counts as initialized.
  if (auto* rt = text->gameObject().GetComponent<engine::RectTransform>())
    capturedTextPosition = rt->AnchoredPosition();
  isInitialized = true;
}

void CurrencyAmountHolder::Reset() {
  if (!isInitialized) return;
  // Killed first, or a running tween could write over the scale and colour restored below.
  textTween.Kill();
  if (engine::Text* text = amountText.Get()) {
    text->transform().SetLocalScale(glm::vec3(1.0f));
    text->color = capturedTextColor;
  }
  isAnimating = false;
}

void PanelWithCurrencyAmounts::Awake() {
  Panel::Awake();
  for (CurrencyAmountHolder& holder : currencyAmountHolders) holder.Initialize();
}

void PanelWithCurrencyAmounts::OnEnable() {
  Panel::OnEnable();
  for (CurrencyAmountHolder& holder : currencyAmountHolders) holder.Reset();
}

// Returns the first holder with the id, or null. The pointer leads into the vector, so it does not
// survive adding or removing holders.
CurrencyAmountHolder* PanelWithCurrencyAmounts::Holder(CurrencyAmountHolderID id) {
  for (CurrencyAmountHolder& holder : currencyAmountHolders)
    if (holder.holderID == id) return &holder;
  return nullptr;
}

}  // namespace game
