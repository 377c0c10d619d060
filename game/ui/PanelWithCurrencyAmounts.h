// A panel that shows currency amounts (the HUD's money). Every time it is enabled, each
// initialized holder is put back to rest: its running text tween killed, the text at scale 1
// in its captured colour, not animating.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/ui/Panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

enum class CurrencyAmountHolderID : std::int32_t { Coin = 1, Money = 2, Junk = 3 };
enum class CurrencyAnimationType : std::int32_t { Normal = 1, Counter = 2 };

struct PanelWithCurrencyAmountsSettings {
  float textScaleIncreaseAmount = 1.1f;
  float textAnimDurationScaleUp = 0.3f;
  float textAnimDurationScaleDown = 0.15f;
  glm::vec4 textIncreaseColor{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 textDecreaseColor{1.0f, 0.0f, 0.0f, 1.0f};
  float countDuration = 1.0f;
  float imageScaleIncreaseAmount = 1.1f;
  float imageAnimationDuration = 0.3f;
  float waitingDurationBeforeAmountChangeOnNormalAnim = 0.25f;
  std::int32_t flyingCurrencyAmountToBeCreated = 15;
  float randomPositionRadius = 250.0f;
  float randomPositionMoveDuration = 0.7f;
  glm::vec2 randomPositionMoveDelayRange{0.01f, 0.15f};
  float currencyImagePositionMoveDuration = 0.6f;
  glm::vec2 currencyImagePositionMoveDelayRange{0.01f, 0.15f};
  float flyingCurrencyImageReachScale = 1.0f;
  engine::Ease movingEase = engine::Ease::InOutSine;
};

struct CurrencyAmountHolder {
  CurrencyAmountHolderID holderID = CurrencyAmountHolderID::Money;
  engine::ObjectRef<engine::Text> amountText;
  engine::ObjectRef<engine::Image> currencyImage;
  engine::ObjectRef<engine::Image> flyingCurrencyTemplate;
  engine::Tween textTween;
  glm::vec4 capturedTextColor{1.0f};
  glm::vec2 capturedTextPosition{0.0f};
  bool isAnimating = false;
  bool isInitialized = false;

  // Captures the text's colour and position (the rest state Reset returns to).
  void Initialize();
  void Reset();
};

class PanelWithCurrencyAmounts : public Panel {
 public:
  std::vector<CurrencyAmountHolder> currencyAmountHolders;
  PanelWithCurrencyAmountsSettings panelSettings;

  void Awake() override;
  void OnEnable() override;

  CurrencyAmountHolder* Holder(CurrencyAmountHolderID id);
};

}  // namespace game
