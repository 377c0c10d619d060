// The HUD's money counter and its add-money button. The figure rolls from what it shows to
// the new amount over `countDuration` (game time), so a sale or a purchase reads as a change;
// the first amount it is given is shown at once.
#pragma once

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Text;
}

namespace game {

class UIController : public MonoSingleton<UIController> {
 public:
  engine::ObjectRef<engine::Button> addMoneyBtn;
  engine::ObjectRef<engine::Text> moneyTxt;
  float countDuration = 1.0f;

  // Listens to MoneyChanged while switched on.
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  // Follows the saved money as well, for changes made without a call here.
  void Update() override;

  // Rolls the counter to `money`: plain decimal digits, "-" before a negative amount.
  void SetMoneyText(int money);
  void AddMoney();

  // The amount the counter is rolling to (or shows).
  int TargetMoney() const { return _target; }
  // The amount on screen now.
  int ShownMoney() const { return _shown; }

 private:
  void Show(int money);

  engine::Tween _roll;
  int _target = 0;
  int _shown = 0;
  bool _hasAmount = false;
  engine::ClickEvent::Handle _addHandle = 0;
};

}  // namespace game
