// A money box: the pile beside a model where its buyers throw their money. The root is tagged
// "MoneyBox", carries the `MoneyBox` and its trigger covers the pile; the avatar collects by
// standing in it. The pile
// fills slot by slot: 2 columns x 4 rows a layer, 0.2 up per layer (SlotPoint).
//
// Fields: pieces (money pieces lying on the pile when the level opens, each worth 10;
// default 0, at most 800).
#pragma once

#include <glm/vec3.hpp>

#include "game/prefabs/PrefabLibrary.h"
#include "game/shopfloor/MoneyBox.h"

namespace game {

struct MoneyBoxPrefab {
  static constexpr const char* kName = "MoneyBox";
  static constexpr int kSlotCount = MoneyBoxDef::kSlotCount;

  using Config = MoneyBoxDef;

  // Slot i of the pile in the box's frame: layer i / 8, column (i % 8) / 4, row i % 4.
  static glm::vec3 SlotPoint(int index);

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
