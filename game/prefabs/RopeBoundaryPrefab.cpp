#include "game/prefabs/RopeBoundaryPrefab.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/prefabs/PrefabFields.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

RopeBoundaryPrefab::Config RopeBoundaryPrefab::Read(PrefabFields& fields) {
  Config c;
  if (fields.Vec2("size", c.size, true)) fields.AtLeast("size", std::min(c.size.x, c.size.y), 0.2f);
  fields.Bool("visible", c.visible);
  return c;
}

engine::GameObject* RopeBoundaryPrefab::Build(const Config& c, const Placed& placed,
                                              engine::Transform* parent) {
  using namespace parts;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag("RopeBoundary");
  TriggerBox(*root, c.size, 1.0f);
  if (c.visible)
    FloorPatch("Band", &root->transform(), {0.0f, 0.0f}, c.size,
               Mat("RopeBoundary", colors::kRopeBoundary), 0.012f);
  return root;
}

engine::Prefab RopeBoundaryPrefab::Reader(const PrefabContext& context, PrefabFields& fields) {
  Config config = Read(fields);
  if (!fields.Ok()) return {};
  return [config, placed = Placed::Of(context.placement, context.upgradesLevel)](
             engine::Transform* parent) { return Build(config, placed, parent); };
}

}  // namespace game
