/*
 * Builds the shop entrance from a validated width and a sign text: a doorway and frame, a doormat,
 * the EscapePoint marker and a label, all under one root. The pieces that span the opening take
 * their width from the Config.
 */
#include "game/prefabs/EntrancePrefab.h"

#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

EntrancePrefab::Config EntrancePrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  if (fields.Has("width")) fields.Between("width", c.width, 1.0f, 8.0f);
  return c;
}

engine::GameObject* EntrancePrefab::Build(const Config& c, const Placed& placed,
                                          engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  engine::Transform* t = &root->transform();
  // A centre at 1.1, half the 2.2 height, puts the foot on the floor.
  Part("Doorway", t, PrimitiveShape::Box, Mat("Doorway", {0.16f, 0.18f, 0.24f, 1.0f}),
       {0.0f, 1.1f, -0.05f}, {c.width, 2.2f, 0.12f});
  Part("Frame", t, PrimitiveShape::Box, Mat("DoorFrame", {0.95f, 0.55f, 0.25f, 1.0f}),
       {0.0f, 2.3f, -0.02f}, {c.width + 0.4f, 0.25f, 0.2f});
  FloorPatch("Doormat", t, {0.0f, 0.8f}, {c.width, 1.4f},
             Mat("Doormat", {0.30f, 0.32f, 0.36f, 1.0f}), 0.02f);
  Marker("EscapePoint", t, {0.0f, 0.0f, 0.9f});
  Label("Sign", t, {0.0f, 2.9f, 0.0f}, c.label, 0.55f, {1.0f, 0.9f, 0.7f, 1.0f});
  return root;
}

}  // namespace game
