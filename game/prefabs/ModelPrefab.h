// A model: a mannequin on a dark pedestal (solid) that wears what it sells; the root holds its
// `Model` and `CustomerLine`. Its local front (+z) faces the customers: the line's slots run
// out from the buying spot in front of it (CustomerLine/Slot0 is the buying spot). Behind it
// stands its cloth box, tagged "ModelBox", where the avatar drops clothes; beside it its money
// box ("MoneyBox"). On the mannequin hangs one hidden display piece per garment kind
// ("Cloth<kind>", the garment's shape stood up), shown while the model wears a cloth of that
// kind. Hidden until needed: the offer marker; the sale text above ("MoneyUITxt", with its
// pop) is empty; the offer's fire effect is not playing. The model's fields are wired to
// these parts and to the level set's model offer.
//
// Fields: objectName (required, Model1 … Model10), clothType (default Tshirt), takeClothTime
// (seconds, default 0.4), lineSlots (1 … 12, default 4), lineSpacing (metres, default 1.0),
// clothBoxOffset ([x, z], default [0, -1.7]), moneyBox ({offset = [1.7, 0.2], pieces = 0}),
// upgradePad (optional station, panel ModelPurchase, default offset [-1.8, -1.7]).
#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "game/core/Enums.h"
#include "game/prefabs/MoneyBoxPrefab.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/prefabs/UpgradePadPrefab.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/Model.h"

namespace game {

struct ModelPrefab {
  static constexpr const char* kName = "Model";

  struct Config {
    Enums::ObjectName objectName = Enums::ObjectName::Model1;
    ModelDef model;
    CustomerLineDef line;
    glm::vec2 clothBoxOffset{0.0f, -1.7f};
    glm::vec2 moneyBoxOffset{1.7f, 0.2f};
    MoneyBoxPrefab::Config moneyBox;
    std::optional<UpgradePadPrefab::Attached> upgradePad;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("clothBoxOffset", self.clothBoxOffset);
    }
  };

  // Slot i of the customer line in the model's frame (0 is the buying spot).
  static glm::vec2 LineSlot(const Config& config, int index);

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
