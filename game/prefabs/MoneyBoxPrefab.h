// A money box: the pile beside a model where its buyers throw their money. The root is tagged
// "MoneyBox", carries the `MoneyBox` with its 800 slots and a trigger over the pallet; the
// avatar collects by standing in it. The pile fills slot by slot: 2 columns x 4 rows a layer,
// 0.2 up per layer (MoneyBox::SlotPoint). Its money pieces are pooled notes (MoneyNotePrefab).
//
// Fields: pieces (money pieces laid on the pile when the level runs, each worth 10; default 0,
// at most 800).
#pragma once

#include "game/prefabs/PrefabLibrary.h"
#include "game/shopfloor/MoneyBox.h"

namespace game {

struct MoneyBoxPrefab {
  static constexpr const char* kName = "MoneyBox";
  static constexpr int kSlotCount = MoneyBoxDef::kSlotCount;

  using Config = MoneyBoxDef;

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
