// A roller: a spool of coloured yarn on a wooden stand, tagged "Roller" with a round trigger
// the avatar stands in to take the rope, and its `RollerController`. Children: Stand (solid), Spool
// (the winding the spline renderer draws; its material is the yarn's look), RopeStartPoint, Node
// (the floor mark that pulses while the rope can be taken), RefillUI with its cost text,
// InfiniteBadge and OfferPopUp (hidden), and optionally its upgrade station.
//
// Fields: objectName (required, Roller1 … Roller20), ropeColorType (required, a
// RopeColorType name), color (overrides the yarn colour), isFree (default false),
// upgradePad (optional station, panel UpgradeRope, default offset [0, -2]).
#pragma once

#include <glm/vec4.hpp>
#include <optional>

#include "game/core/Enums.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/prefabs/UpgradePadPrefab.h"
#include "game/production/RollerController.h"

namespace game {

struct RollerPrefab {
  static constexpr const char* kName = "Roller";

  struct Config {
    Enums::ObjectName objectName = Enums::ObjectName::Roller1;
    RollerControllerDef roller;
    std::optional<glm::vec4> color;
    std::optional<UpgradePadPrefab::Attached> upgradePad;
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
