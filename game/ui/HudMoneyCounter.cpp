/*
 * Polls the saved balance and rewrites the text only when the number differs from the last one
 * written.
 */
#include "game/ui/HudMoneyCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/persistence/SaveManager.h"

namespace game {

void HudMoneyCounter::Update() {
  engine::Text* text = moneyTxt.Get();
  const SaveManager* saves = SaveManager::Instance();
  if (!text || !saves) return;
  const long long money = saves->state.currentCurrencyAmount;
  // _shown starts at -1, so a first balance of 0 is still written.
  if (money == _shown) return;
  _shown = money;
  text->text = std::to_string(money);
}

}  // namespace game
