// Base of every panel: the type it stands for, how it is shown (popup or full panel), its
// dimming backdrop and its close button. Panels are shown and hidden only by UIManager.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"

namespace game {

class Panel : public engine::Component {
 public:
  // Fixed values: they identify panels everywhere.
  enum class Type : std::int32_t {
    None = 0,
    LevelTransition = 2,
    Main = 5,
    Game = 10,
    Upgrade = 15,
    Revive = 16,
    WheelOfFortune = 20,
    ChestRoom = 25,
    LevelCompleted = 30,
    FailedLevel = 40,
    Continue = 45,
    Transition = 50,
    Tutorial = 60,
    Rate = 70,
    LockUI = 160,
    Empty = 170,
    Shop = 190,
    Settings = 220,
    LevelSelection = 250,
    Loading = 260,
    UpgradeSewing = 270,
    InfiniteRope = 271,
    UpgradeRope = 272,
    WorkerUpgrade = 273,
    HireMePopup = 274,
    PlayerUpgrade = 275,
    ModelPurchase = 276,
    OfferRope = 277,
    OfferModel = 278,
    BlackFriday = 279,
    SummerSale = 280,
    OfferBrand = 283,
    WınterSale = 285,
    PrideMonth = 287,
  };

  // The type this panel stands for (what the manager's queries report).
  Type panelType = Type::None;
  // Shown as a popup whatever the caller asks.
  bool isAlwaysPopup = false;
  // Written at each showing.
  bool isCurrentlyPopup = false;
  bool isCurrentlyOpen = false;
  // Dimming backdrop, active exactly while this panel is the top.
  engine::ObjectRef<engine::GameObject> filterImage;
  engine::ObjectRef<engine::Button> closeButton;

  void OnEnable() override;
  void OnDisable() override;

  virtual void OnCloseButtonClicked();

 private:
  engine::ClickEvent::Handle _closeHandle = 0;
};

}  // namespace game
