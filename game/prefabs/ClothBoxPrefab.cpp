/*
 * Reads a cloth box's settings and builds it in two layers. BuildCrate makes the tagged root with
 * its trigger, walls and StackPoint; Build calls it, then adds and configures the ClothBox
 * component. The tag decides both who reacts to the trigger and whether a sign is added.
 */
#include "game/prefabs/ClothBoxPrefab.h"

#include <algorithm>
#include <string_view>

#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

ClothBoxPrefab::Config ClothBoxPrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c.box);
  fields.Record(c);
  if (fields.Has("size")) fields.AtLeast("size", std::min(c.size.x, c.size.y), 0.4f);
  return c;
}

engine::GameObject* ClothBoxPrefab::Build(const Config& c, const Placed& placed,
                                          engine::Transform* parent, const char* tag) {
  engine::GameObject* root = BuildCrate(c, placed, parent, tag);
  auto* box = root->AddComponent<ClothBox>();
  box->Configure(c.box);
  // Compared as text: two const char* would compare by address. The tag must not be null.
  if (std::string_view(tag) == "ClothBox") {
    // A machine's box: the sign that tells why its machine stopped sewing.
    engine::GameObject* sign = &parts::Label("FullSign", &root->transform(), {0.0f, 1.4f, 0.0f},
                                             "FULL", 0.55f, {1.0f, 0.35f, 0.3f, 1.0f})
                                    ->gameObject();
    sign->SetActive(false);
    box->fullSign = sign;
  }
  return root;
}

// The root comes back without a box component, so the caller has to add one, as Build does with
// ClothBox.
engine::GameObject* ClothBoxPrefab::BuildCrate(const Config& c, const Placed& placed,
                                               engine::Transform* parent, const char* tag) {
  using namespace parts;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag(tag);
  // The trigger is 0.5 wider and deeper than the crate, 1.8 by 1.5 at the default size, so contact
  // starts before the avatar reaches the middle.
  TriggerBox(*root, c.size + glm::vec2(0.5f), 1.0f);
  // An open crate: a bottom and four low sides.
  auto card = Mat("ClothBox", colors::kCardboard);
  auto inside = Mat("ClothBoxInside", colors::kCardboard * glm::vec4(0.72f, 0.72f, 0.72f, 1.0f));
  engine::Transform* t = &root->transform();
  const float h = 0.45f, wall = 0.07f;
  Part("Bottom", t, engine::PrimitiveShape::Box, inside, {0.0f, 0.03f, 0.0f},
       {c.size.x, 0.06f, c.size.y});
  // Each side is centred at half its height so that it stands on the ground, and on the crate's
  // edge so that it follows the configured size.
  Part("SideFront", t, engine::PrimitiveShape::Box, card, {0.0f, h * 0.5f, -c.size.y * 0.5f},
       {c.size.x, h, wall});
  Part("SideBack", t, engine::PrimitiveShape::Box, card, {0.0f, h * 0.5f, c.size.y * 0.5f},
       {c.size.x, h, wall});
  Part("SideLeft", t, engine::PrimitiveShape::Box, card, {-c.size.x * 0.5f, h * 0.5f, 0.0f},
       {wall, h, c.size.y});
  Part("SideRight", t, engine::PrimitiveShape::Box, card, {c.size.x * 0.5f, h * 0.5f, 0.0f},
       {wall, h, c.size.y});
  // Where the first cloth lands; the stack rises from here.
  Marker("StackPoint", t, {0.0f, 0.1f, 0.0f});
  return root;
}

}  // namespace game
