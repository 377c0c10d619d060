/*
 * Keeps the HUD's money figure in step with the wallet. New amounts come from the MoneyChanged
 * event or from Update, which compares the saved amount with _target, and both paths meet in
 * SetMoneyText. _target is where the figure is heading and _shown what is on screen, so a roll cut
 * short by a new amount goes on from the visible number.
 */
#include "game/ui/UIController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/persistence/SaveManager.h"
#include "game/player/PlayerMoneyController.h"

namespace game {

void UIController::OnEnable() {
  EventManager::Get<MoneyChanged>().AddListener(
      engine::Delegate<int>::Bind<&UIController::SetMoneyText>(this));
}

void UIController::OnDisable() {
  EventManager::Get<MoneyChanged>().RemoveListener(
      engine::Delegate<int>::Bind<&UIController::SetMoneyText>(this));
}

void UIController::Start() {
  if (engine::Button* button = addMoneyBtn.Get())
    _addHandle = button->onClick.AddListener([this] { AddMoney(); });
}

void UIController::OnDestroy() {
  // The roll's callbacks capture this, so it must stop before the object goes.
  _roll.Kill();
  if (engine::Button* button = addMoneyBtn.Get()) button->onClick.RemoveListener(_addHandle);
}

void UIController::Update() {
  const SaveManager* saves = SaveManager::Instance();
  if (!saves) return;
  const int money = saves->state.currentCurrencyAmount;
  // Compared with the target, not with the figure on screen: otherwise a roll in progress would be
  // started again on every frame.
  if (!_hasAmount || money != _target) SetMoneyText(money);
}

void UIController::Show(int money) {
  _shown = money;
  if (engine::Text* text = moneyTxt.Get()) text->text = std::to_string(money);
}

void UIController::SetMoneyText(int money) {
  _target = money;
  // The old roll goes first, or two rolls would write different figures to the same text.
  _roll.Kill();
  if (!_hasAmount || countDuration <= 0.0f) {
    _hasAmount = true;
    Show(money);
    return;
  }
  const float from = static_cast<float>(_shown);
  // A float holds amounts near the largest one only roughly (2147483647 becomes 2147483648):
  // what the roll shows stays between the two amounts, so it never wraps round.
  const std::int64_t low = std::min(_shown, money), high = std::max(_shown, money);
  // Halfway through a roll from 100 to 250, OutQuad has covered three quarters of the way: 212.5,
  // shown as 213. At the end the integer _target itself is shown, free of float rounding.
  _roll = engine::Tween::Float(from, static_cast<float>(money), countDuration,
                               [this, low, high](float value) {
                                 Show(static_cast<int>(std::clamp<std::int64_t>(
                                     std::llround(static_cast<double>(value)), low, high)));
                               })
              .SetEase(engine::Ease::OutQuad)
              .SetTarget(*this)
              .OnComplete([this] { Show(_target); });
}

void UIController::AddMoney() {
  if (PlayerMoneyController* money = PlayerMoneyController::Instance()) money->TakeMoneyOnce(500);
}

}  // namespace game
