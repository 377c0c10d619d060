/*
 * Builds a level's exit gate: a trigger and OpenNextLevelGate on the root, with the posts, lintel,
 * mat, arrow and sign as its children. The positions of posts and lintel follow from the
 * configured width, which Read limits to 1.2 to 12 when it is given.
 */
#include "game/prefabs/ExitGatePrefab.h"

#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/flow/OpenNextLevelGate.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

ExitGatePrefab::Config ExitGatePrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  if (fields.Has("width")) fields.Between("width", c.width, 1.2f, 12.0f);
  return c;
}

engine::GameObject* ExitGatePrefab::Build(const Config& c, const Placed& placed,
                                          engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  TriggerBox(*root, {c.width, 1.0f}, 2.0f);
  root->AddComponent<OpenNextLevelGate>();
  engine::Transform* t = &root->transform();

  auto post = Mat("GatePost", {0.95f, 0.78f, 0.22f, 1.0f});
  // Half a post's thickness beyond the opening, so the full width stays free: at 2.6 the posts
  // centre on 1.5 and their inner faces stand at 1.3.
  const float x = c.width * 0.5f + 0.2f;
  SolidBox(*Part("PostLeft", t, PrimitiveShape::Box, post, {-x, 1.3f, 0.0f}, {0.4f, 2.6f, 0.4f}));
  SolidBox(*Part("PostRight", t, PrimitiveShape::Box, post, {x, 1.3f, 0.0f}, {0.4f, 2.6f, 0.4f}));
  // The extra 0.8 covers both posts to their outer faces.
  Part("Lintel", t, PrimitiveShape::Box, Mat("GateLintel", colors::kGate, 0.6f),
       {0.0f, 2.75f, 0.0f}, {c.width + 0.8f, 0.35f, 0.4f});
  FloorPatch("Mat", t, {0.0f, 0.0f}, {c.width, 1.6f},
             Mat("GateMat", {0.25f, 0.9f, 0.5f, 0.55f}, 0.5f), 0.03f);
  // The quarter turn about x lays the cone down, its tip towards local +z.
  Part("Arrow", t, PrimitiveShape::Cone, Mat("GateArrow", {0.85f, 1.0f, 0.9f, 1.0f}, 0.5f),
       {0.0f, 1.2f, 0.0f}, {0.5f, 0.6f, 0.5f})
      ->transform()
      .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Label("Sign", t, {0.0f, 3.4f, 0.0f}, c.label, 0.6f, {0.85f, 1.0f, 0.9f, 1.0f});
  return root;
}

}  // namespace game
