// A roller: a spool of coloured yarn on a wooden stand, tagged "Roller" with a round trigger
// the avatar stands in to take the rope, and its `RollerController`. Children, in order:
// Winding (first: the wound yarn, a SplineRenderer laid by the winding tool, whose clip is the
// rope left; an infinite roller hides it), Stand (solid), Spindle, flanges, Core, YarnGuide
// with RopeStartPoint (the rope's anchor, sliding while a machine is fed), Rope (the simulated
// rope and its RopeRenderer, hidden while it lies at the roller), Node (the floor mark that
// pulses while the rope can be taken), RefillUI with its cost text, InfiniteBadge and
// OfferPopUp (hidden), and optionally its upgrade station. The roller's three upgrades are the
// level set's RollerCapacity, RopeOfferInfinite and RopeOffer.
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
