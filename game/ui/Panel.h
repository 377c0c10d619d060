// Base of every panel: the type it stands for. (STAND-IN until the panel manager lands: only
// the type and its values; the showing is the UIManager stand-in's.)
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class Panel : public engine::Component {
 public:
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

  // The type this panel stands for.
  Type panelType = Type::None;
};

}  // namespace game
