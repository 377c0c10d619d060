// An upgrade station: a square pad beside an upgradable object (a machine, a roller) or in the
// stats and HR rooms. Standing on it fills a gauge (`UpgradeAreaFiller`, its local vertical
// scale 0..1) until the object's upgrade panel opens. The pad's trigger reacts to whoever
// stands on it, so it carries no tag; the root holds the `UpgradableObjectUpgradeBox`; a machine's
// or a roller's pad is built as a child of that object, where the station finds the object it
// upgrades.
//
// Fields: panelType (required: UpgradeSewing, UpgradeRope, PlayerUpgrade, WorkerUpgrade or
// ModelPurchase), fillSpeed (per second, default 1), size ([w, d], default [1.8, 1.8]).
// A stand-alone pad is a room's (PlayerUpgrade, WorkerUpgrade); an object's pad opens that
// object's own panel. Anything else is refused at load: its panel would list nothing it owns.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "game/prefabs/PrefabLibrary.h"
#include "game/unlocks/UpgradableObjectUpgradeBox.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct UpgradePadPrefab {
  static constexpr const char* kName = "UpgradePad";

  struct Config {
    UpgradableObjectUpgradeBoxDef station;  // panelType from panelName
    std::string panelName = "UpgradeSewing";
    glm::vec2 size{1.8f, 1.8f};

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size);
    }
  };

  // A station that belongs to an object: the object's field "upgradePad" ({offset = [x, z]
  // from the object, and the fields above}), built as the object's child.
  struct Attached {
    Config config;
    glm::vec2 offset{0.0f, -2.0f};
  };
  static std::optional<Attached> ReadAttached(FieldReader& objectFields, const char* defaultPanel,
                                              glm::vec2 defaultOffset);
  static engine::GameObject* BuildAttached(const Attached& attached, const Placed& object,
                                           engine::Transform* objectTransform);

  // The Panel::Type value of an upgrade station's panel, or nothing for another name.
  static std::optional<int> StationPanelType(const std::string& name);

  // `defaultPanel` is the panel when the fields name none (a machine's pad opens the machine's).
  static Config Read(FieldReader& fields, const char* defaultPanel = nullptr);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
