/*
 * Reads a money pile's settings and builds its root, with the pile component, a trigger and a
 * pallet.
 */
#include "game/prefabs/MoneyBoxPrefab.h"

#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

MoneyBoxPrefab::Config MoneyBoxPrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  // The pile takes one piece a slot, so the slot count is the upper limit.
  if (fields.Has("pieces"))
    fields.Between("pieces", static_cast<float>(c.pieces), 0.0f, static_cast<float>(kSlotCount));
  return c;
}

engine::GameObject* MoneyBoxPrefab::Build(const Config& c, const Placed& placed,
                                          engine::Transform* parent) {
  using namespace parts;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag("MoneyBox");
  // The box lays out its 800 slots when it is created.
  root->AddComponent<MoneyBox>()->Configure(c);
  // Shares the pallet's centre but reaches 0.2 past it at each side and 0.3 at each end.
  TriggerBox(*root, {1.7f, 2.7f}, 1.0f, {0.0f, 0.25f});
  FloorPatch("Pallet", &root->transform(), {0.0f, 0.25f}, {1.3f, 2.1f},
             Mat("MoneyPallet", {0.36f, 0.42f, 0.36f, 1.0f}), 0.06f);
  return root;
}

}  // namespace game
