// One entry of an upgrade or offer panel: an upgrade applied to one object, with its name,
// level line, price and buttons, and the purchase itself.
//   filling ........ Initialize (list entries refresh at once; popup entries show the offer)
//   button states .. CheckButtonStates (max level, hire first, price, the ad button)
//   buying ......... OnUpgradeButtonClicked (money), OnUpgradeButtonRewardedClicked (video)
//   declining ...... OnCloseButtonClicked (popup entries' "no thanks")
//   reports ........ SendEvent
#pragma once

#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"
#include "game/ui/UpgradableObjectButton.h"
#include "game/ui/UpgradableObjectButtonRewarded.h"

namespace game {

class Upgrade;

class UpgradesContainerUpgradeHolder : public engine::Component {
 public:
  engine::ObjectRef<UpgradableObject> obj;
  std::string maxLevelBackgroundSprite;
  engine::ObjectRef<engine::Image> backgroundPanelImage;
  engine::ObjectRef<engine::Image> upgradeIconImage;
  engine::ObjectRef<engine::Text> upgradeNameText;
  engine::ObjectRef<engine::Text> upgradeCurrentLevelText;
  engine::ObjectRef<UpgradableObjectButton> upgradeButton;
  engine::ObjectRef<UpgradableObjectButtonRewarded> upgradeButtonRewarded;
  engine::ObjectRef<engine::GameObject> maxLevelPanel;
  engine::ObjectRef<engine::Text> maxLevelText;
  bool isPopup = false;
  engine::ObjectRef<UpgradableObjectButton> noThanksButton;
  engine::ObjectRef<engine::Text> offerTitleText;
  engine::ObjectRef<engine::Text> descriptionText;
  engine::ObjectRef<engine::Text> brandText;
  // Two clicks of the buy button closer than this (real seconds) buy once: a double click.
  float doubleClickSeconds = 0.35f;

  void Initialize(std::shared_ptr<Upgrade> upgrade, UpgradableObject* o);
  void Initialize(std::shared_ptr<Upgrade> upgrade, UpgradableObject* o, int brandIndex);

  void CheckButtonStates();
  void ActivateRewardedButton();

  void OnUpgradeButtonClicked();
  void OnUpgradeButtonRewardedClicked();
  void OnCloseButtonClicked();

  const Upgrade* CurrentUpgrade() const { return _upgrade.get(); }

  void OnEnable() override;
  void OnDisable() override;

  static constexpr const char* kMaxLevel = "MAX LEVEL";
  static constexpr const char* kHireFirst = "HIRE FIRST!";
  // Real seconds between two looks at whether the ad button's video is ready.
  static constexpr float kAdReadinessCheckSeconds = 1.0f;

 private:
  void ShowMaxLevelLook();
  void AfterPurchase();
  void SendEvent(UpgradeType upgradeType, bool rewarded);
  void OnBlockedBuyClicked();
  // Declining an offer resets the clock that made it.
  void ResetDeclinedOffer();
  void EndAdAttempt();
  // The ad button looks ready only while a video is.
  void ShowAdReadiness();
  engine::Routine FollowAdReadiness();
  // A video is ready: show it; the reward applies the upgrade.
  void WatchRewarded();

  std::shared_ptr<Upgrade> _upgrade;
  double _lastBuyTime = -1.0e9;
  engine::ClickEvent::Handle _buyHandle = 0;
  engine::ClickEvent::Handle _blockedHandle = 0;
  engine::ClickEvent::Handle _adHandle = 0;
  engine::ClickEvent::Handle _noThanksHandle = 0;
};

}  // namespace game
