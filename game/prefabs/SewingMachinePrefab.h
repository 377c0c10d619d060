// A sewing machine (its `SewingMachine` on the root): a teal work table (solid) with the sewing
// arm, three rope places (a stand, a yarn cone shown while a rope is plugged in, the yarn point
// and a pulsing marker; places 1 and 2 dressed by the rope upgrade), the cloth point, its cloth
// box in front with the drop path into it and, optionally, its upgrade station. The root is tagged
// "Sewing" and carries the trigger the avatar walks into to plug a rope in (and the machine's offer
// opens from). Hidden until needed: the not-working warning, the offer marker, the brand stamp.
//
// Fields: objectName (required, SewingMachine1 … SewingMachine18), poolType (the garment pool
// it sews from, default Tshirt), clothBoxOffset ([x, z] from the machine, default [0, -1.9]),
// upgradePad (optional station, panel UpgradeSewing, default offset [2.4, 0]).
#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "game/core/Enums.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/prefabs/UpgradePadPrefab.h"
#include "game/production/SewingMachine.h"

namespace game {

struct SewingMachinePrefab {
  static constexpr const char* kName = "SewingMachine";

  struct Config {
    Enums::ObjectName objectName = Enums::ObjectName::SewingMachine1;
    SewingMachineDef machine;
    glm::vec2 clothBoxOffset{0.0f, -1.9f};
    std::optional<UpgradePadPrefab::Attached> upgradePad;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("clothBoxOffset", self.clothBoxOffset);
    }
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
