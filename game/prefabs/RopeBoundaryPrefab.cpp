/*
 * Turns a size and a visibility flag into a tagged floor trigger, with an optional row of dashes
 * over it. The trigger is made either way, so hiding the band changes only the look.
 */
#include "game/prefabs/RopeBoundaryPrefab.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

RopeBoundaryPrefab::Config RopeBoundaryPrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  // Testing the shorter side holds both to at least 0.2.
  if (fields.Has("size")) fields.AtLeast("size", std::min(c.size.x, c.size.y), 0.2f);
  return c;
}

engine::GameObject* RopeBoundaryPrefab::Build(const Config& c, const Placed& placed,
                                              engine::Transform* parent) {
  using namespace parts;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag("RopeBoundary");
  TriggerBox(*root, c.size, 1.0f);
  if (c.visible) {
    // A dashed band along its long side, like tape on a factory floor.
    engine::Transform* band = &Marker("Band", &root->transform(), glm::vec3(0.0f))->transform();
    auto tape = Mat("RopeBoundary", colors::kRopeBoundary, 0.2f);
    const bool alongZ = c.size.y >= c.size.x;
    const float length = alongZ ? c.size.y : c.size.x, width = alongZ ? c.size.x : c.size.y;
    const float dash = 0.8f, gap = 0.45f;
    // n dashes take n * 1.25 - 0.45 of length, hence the added gap: a length of 5 gives 4 dashes
    // spanning 4.55, centred at -1.875, -0.625, 0.625 and 1.875. A length under 0.8 still gets one
    // dash.
    const int dashes = std::max(1, static_cast<int>((length + gap) / (dash + gap)));
    const float first = -0.5f * (static_cast<float>(dashes) * (dash + gap) - gap) + dash * 0.5f;
    for (int i = 0; i < dashes; ++i) {
      const float at = first + static_cast<float>(i) * (dash + gap);
      FloorPatch("Dash", band, alongZ ? glm::vec2(0.0f, at) : glm::vec2(at, 0.0f),
                 alongZ ? glm::vec2(width, dash) : glm::vec2(dash, width), tape, 0.012f);
    }
  }
  return root;
}

}  // namespace game
