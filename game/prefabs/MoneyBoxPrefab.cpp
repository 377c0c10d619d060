#include "game/prefabs/MoneyBoxPrefab.h"

#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

glm::vec3 MoneyBoxPrefab::SlotPoint(int index) {
  const int layer = index / 8, column = (index % 8) / 4, row = index % 4;
  return {-0.25f + 0.5f * static_cast<float>(column), 0.05f + 0.2f * static_cast<float>(layer),
          -0.5f + 0.5f * static_cast<float>(row)};
}

MoneyBoxPrefab::Config MoneyBoxPrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  if (fields.Has("pieces"))
    fields.Between("pieces", static_cast<float>(c.pieces), 0.0f, static_cast<float>(kSlotCount));
  return c;
}

engine::GameObject* MoneyBoxPrefab::Build(const Config& c, const Placed& placed,
                                          engine::Transform* parent) {
  using namespace parts;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag("MoneyBox");
  root->AddComponent<MoneyBox>()->Configure(c);
  TriggerBox(*root, {1.7f, 2.7f}, 1.0f, {0.0f, 0.25f});
  engine::Transform* t = &root->transform();
  FloorPatch("Pallet", t, {0.0f, 0.25f}, {1.3f, 2.1f},
             Mat("MoneyPallet", {0.36f, 0.42f, 0.36f, 1.0f}), 0.06f);
  auto money = Mat("Money", colors::kMoney, 0.12f);
  for (int i = 0; i < c.pieces; ++i) {
    const glm::vec3 slot = SlotPoint(i);
    Part("Money", t, engine::PrimitiveShape::Box, money, slot + glm::vec3(0.0f, 0.08f, 0.0f),
         {0.44f, 0.16f, 0.42f});
  }
  return root;
}

}  // namespace game
