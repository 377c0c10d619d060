/*
 * Writes the saved balance on enabling and again on each update where it has changed.
 */
#include "game/ui/PanelMoneyText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/persistence/SaveManager.h"

namespace game {

void PanelMoneyText::OnEnable() {
  // Forgets the last number, so the text is rewritten on each enabling even if the balance is the
  // same.
  _shown = -1;
  Show();
}

void PanelMoneyText::Update() {
  Show();
}

void PanelMoneyText::Show() {
  const SaveManager* saves = SaveManager::Instance();
  engine::Text* text = amountText.Get();
  if (!saves || !text) return;
  const long long money = saves->state.currentCurrencyAmount;
  if (money == _shown) return;
  _shown = money;
  text->text = std::to_string(money);
}

}  // namespace game
