/*
 * Shows the saved balance and rolls the number towards each new value instead of jumping. Update
 * compares the balance with _target and starts a roll through SetMoneyText; each step of the roll
 * goes through Show, which keeps _shown equal to the text.
 */
#include "game/ui/UIController.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveManager.h"
#include "game/player/PlayerMoneyController.h"

namespace game {

void UIController::Awake() {
  // The first controller to awake takes the place; later ones leave it, and OnDestroy clears it
  // only for its holder.
  if (!_live) _live = this;
}

void UIController::Start() {
  if (engine::Button* button = addMoneyBtn.Get())
    _addHandle = button->onClick.AddListener([this] { AddMoney(); });
}

void UIController::OnDestroy() {
  if (_live.Get() == this) _live.Reset();
  _roll.Kill();
  if (engine::Button* button = addMoneyBtn.Get()) button->onClick.RemoveListener(_addHandle);
}

void UIController::Update() {
  const SaveManager* saves = SaveManager::Instance();
  if (!saves) return;
  const int money = saves->state.currentCurrencyAmount;
  // Compared with _target, not _shown: during a roll _shown lies in between, and the roll would
  // restart every frame.
  if (!_hasAmount || money != _target) SetMoneyText(money);
}

void UIController::Show(int money) {
  _shown = money;
  if (engine::Text* text = moneyTxt.Get()) text->text = std::to_string(money);
}

void UIController::SetMoneyText(int money) {
  _target = money;
  _roll.Kill();
  // The first amount appears at once, so the counter does not roll up from nothing when the HUD
  // opens.
  if (!_hasAmount || countDuration <= 0.0f) {
    _hasAmount = true;
    Show(money);
    return;
  }
  // A roll cut short goes on from the number on screen: stopped at 350 on the way from 100 to 600,
  // the next starts at 350.
  const float from = static_cast<float>(_shown);
  // The roll runs in float, which cannot hold every whole number above 16,777,216, so completion
  // writes the exact _target.
  _roll = engine::Tween::Float(from, static_cast<float>(money), countDuration,
                               [this](float value) { Show(static_cast<int>(std::lround(value))); })
              .SetEase(engine::Ease::OutQuad)
              .SetTarget(*this)
              .OnComplete([this] { Show(_target); });
}

void UIController::AddMoney() {
  if (PlayerMoneyController* money = PlayerMoneyController::Instance()) money->TakeMoneyOnce(500);
}

}  // namespace game
