/*
 * Creates the small pieces from which prefab builders assemble their trees: placed roots, drawn
 * parts, colliders, labels and materials. Marker is the base of the child helpers: Part adds scale
 * and a renderer to it, FloorPatch flattens a Part, and Label adds text. Object helpers return the
 * new object, while collider and label helpers return the component, so the caller can go on
 * adjusting it. Lookups of colours and upgrades keep no state here.
 */
#include "game/prefabs/PrefabParts.h"

#include <fmt/format.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/content/JsonReader.h"

namespace game::parts {

// The result is usable even after an error: `first` when no name was read, or the out-of-range
// name itself once the failure is recorded. Callers therefore have to check the reader's Ok before
// building. The range test compares enumerator values, so a kind's names must stay contiguous and
// in order in the enum.
Enums::ObjectName ReadObjectName(FieldReader& fields, Enums::ObjectName first,
                                 Enums::ObjectName last) {
  Enums::ObjectName name = first;
  if (!fields.Named("objectName", name, "ObjectName", true)) return first;
  if (static_cast<int>(name) < static_cast<int>(first) ||
      static_cast<int>(name) > static_cast<int>(last)) {
    fields.Fail("objectName", fmt::format("\"{}\" is not one of {} … {}", EnumName(name),
                                          EnumName(first), EnumName(last)));
  }
  return name;
}

glm::vec4 RopeColor(Pools::RopeColorType type) {
  using T = Pools::RopeColorType;
  switch (type) {
    case T::Blue:
      return {0.20f, 0.42f, 0.95f, 1.0f};
    case T::Green:
      return {0.22f, 0.72f, 0.32f, 1.0f};
    case T::Orange:
      return {1.00f, 0.55f, 0.12f, 1.0f};
    case T::Striped:
      return {0.92f, 0.92f, 0.96f, 1.0f};
    case T::DarkGray:
      return {0.30f, 0.31f, 0.34f, 1.0f};
    case T::LightGray:
      return {0.74f, 0.75f, 0.78f, 1.0f};
    case T::Red:
      return {0.90f, 0.18f, 0.22f, 1.0f};
    case T::Yellow:
      return {0.98f, 0.82f, 0.18f, 1.0f};
    case T::Pink:
      return {0.98f, 0.48f, 0.72f, 1.0f};
    case T::Point:
      return {0.55f, 0.35f, 0.88f, 1.0f};
    case T::Beige:
      return {0.90f, 0.80f, 0.62f, 1.0f};
    case T::Flowers:
      return {0.95f, 0.62f, 0.82f, 1.0f};
    case T::RoseGold:
      return {0.86f, 0.60f, 0.52f, 1.0f};
    case T::Leopard:
      return {0.82f, 0.60f, 0.28f, 1.0f};
    case T::Turquoise:
      return {0.16f, 0.80f, 0.78f, 1.0f};
  }
  // Reached only by a value outside the listed enumerators, which is drawn white.
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

glm::vec4 ClothColor(Enums::ClothType type) {
  // Garment kinds cycle through a few clear colours; a mannequin shows what it sells.
  static constexpr glm::vec4 kCycle[] = {
      {0.95f, 0.45f, 0.60f, 1.0f}, {0.25f, 0.45f, 0.85f, 1.0f}, {0.60f, 0.35f, 0.85f, 1.0f},
      {0.95f, 0.65f, 0.20f, 1.0f}, {0.20f, 0.75f, 0.70f, 1.0f}, {0.90f, 0.30f, 0.30f, 1.0f},
  };
  // The remainder keeps the index within the six colours: type 8 gives 8 % 6 = 2, the purple
  // entry, and types six apart look the same.
  return kCycle[static_cast<std::size_t>(type) % std::size(kCycle)];
}

// Null has three causes: no manager instance yet, no set for the level, or no entry of this type.
// A builder that runs before the manager exists thus gets null without an error.
std::shared_ptr<Upgrade> LevelUpgrade(int level, UpgradeType type) {
  const GameUpgradesManager* upgrades = GameUpgradesManager::Instance();
  if (!upgrades) return nullptr;
  const auto set = upgrades->GetUpgradesByLevel(level);
  if (!set) return nullptr;
  // Null entries are skipped, and the first match wins if a type occurs twice.
  for (const auto& upgrade : *set)
    if (upgrade && upgrade->upgradeType == type) return upgrade;
  return nullptr;
}

// Every call makes a new material, even under a name used before, so recolouring one leaves the
// others alone. `_Emission` is set only for a positive value.
engine::MaterialPtr Mat(const std::string& name, glm::vec4 color, float emission) {
  auto m = std::make_shared<engine::Material>(name, color);
  if (emission > 0.0f) m->SetFloat("_Emission", emission);
  return m;
}

engine::GameObject* Root(const Placed& placed, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(placed.name, parent);
  // A floor position's second component is world z: (3, 5) becomes (3, 0, 5).
  const glm::vec3 position{placed.position.x, 0.0f, placed.position.y};
  // Local placements are offsets that move and turn with the parent. The others are set in world
  // space, so the level's coordinates hold even under a parent that is itself moved or turned.
  if (placed.local) {
    root->transform().SetLocalPosition(position);
    root->transform().SetLocalEulerAngles({0.0f, placed.yaw, 0.0f});
  } else {
    root->transform().SetPosition(position);
    root->transform().SetEulerAngles({0.0f, placed.yaw, 0.0f});
  }
  return root;
}

engine::GameObject* Marker(const std::string& name, engine::Transform* parent, glm::vec3 local) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetLocalPosition(local);
  return go;
}

engine::GameObject* Part(const std::string& name, engine::Transform* parent,
                         engine::PrimitiveShape shape, const engine::MaterialPtr& material,
                         glm::vec3 local, glm::vec3 scale, float yaw) {
  engine::GameObject* go = Marker(name, parent, local);
  go->transform().SetLocalScale(scale);
  if (yaw != 0.0f) go->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  go->AddComponent<engine::MeshRenderer>(shape, material);
  return go;
}

engine::BoxCollider* SolidBox(engine::GameObject& object, glm::vec3 size, glm::vec3 center) {
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->size = size;
  box->center = center;
  return box;
}

// The centre is left at its default, unlike in TriggerCircle, because a Cylinder part's origin is
// its middle. On a part scaled (0.8, 0.5, 0.8) the defaults give radius 0.4 and height 1.
engine::CircleCollider* SolidCircle(engine::GameObject& object, float radius, float height) {
  auto* c = object.AddComponent<engine::CircleCollider>();
  c->radius = radius;
  c->height = height;
  return c;
}

engine::BoxCollider* TriggerBox(engine::GameObject& object, glm::vec2 size, float height,
                                glm::vec2 center) {
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->size = {size.x, height, size.y};
  // Raised by half the height so the box stands on the root's floor level: height 1 puts the
  // centre at 0.5 and spans 0 to 1. The second component of `center` is z.
  box->center = {center.x, height * 0.5f, center.y};
  box->isTrigger = true;
  return box;
}

engine::CircleCollider* TriggerCircle(engine::GameObject& object, float radius, float height) {
  auto* c = object.AddComponent<engine::CircleCollider>();
  c->radius = radius;
  c->height = height;
  c->center = {0.0f, height * 0.5f, 0.0f};
  c->isTrigger = true;
  return c;
}

engine::WorldText* Label(const std::string& name, engine::Transform* parent, glm::vec3 local,
                         const std::string& text, float fontSize, glm::vec4 color) {
  auto* label = Marker(name, parent, local)->AddComponent<engine::WorldText>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

engine::GameObject* FloorPatch(const std::string& name, engine::Transform* parent, glm::vec2 local,
                               glm::vec2 size, const engine::MaterialPtr& material, float lift) {
  // `lift` is the patch's thickness, and half of it is the centre height, so the underside rests
  // at 0: the default 0.02 centres at 0.01 with its top at 0.02. Overlapping patches need
  // different lifts, or their tops share one plane.
  engine::GameObject* go = Part(name, parent, engine::PrimitiveShape::Box, material,
                                {local.x, lift * 0.5f, local.y}, {size.x, lift, size.y});
  auto* r = go->GetComponent<engine::MeshRenderer>();
  r->castShadows = false;
  return go;
}
}  // namespace game::parts
