#include "game/prefabs/RollerPrefab.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

RollerPrefab::Config RollerPrefab::Read(FieldReader& fields) {
  Config c;
  c.objectName =
      parts::ReadObjectName(fields, Enums::ObjectName::Roller1, Enums::ObjectName::Roller20);
  fields.Record(c.roller);
  fields.Field("color", c.color);
  c.upgradePad = UpgradePadPrefab::ReadAttached(fields, "UpgradeRope", {0.0f, -2.0f});
  return c;
}

engine::GameObject* RollerPrefab::Build(const Config& c, const Placed& placed,
                                        engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag("Roller");
  TriggerCircle(*root, 1.3f, 1.0f);
  auto* roller = root->AddComponent<RollerController>();
  roller->objectName = c.objectName;
  roller->Configure(c.roller);
  engine::Transform* t = &root->transform();
  const glm::vec4 yarnColor = c.color.value_or(RopeColor(c.roller.ropeColorType));
  const std::string colorName(EnumName(c.roller.ropeColorType));

  auto wood = Mat("RollerStand", colors::kWood);
  SolidBox(*Part("Stand", t, PrimitiveShape::Box, wood, {0.0f, 0.2f, 0.0f}, {1.1f, 0.4f, 1.1f}));
  Part("Spindle", t, PrimitiveShape::Cylinder, Mat("RollerSpindle", colors::kMachineDark),
       {0.0f, 1.05f, 0.0f}, {0.12f, 0.6f, 0.12f});
  Part("FlangeBottom", t, PrimitiveShape::Cylinder, wood, {0.0f, 0.45f, 0.0f},
       {1.0f, 0.025f, 1.0f});
  Part("FlangeTop", t, PrimitiveShape::Cylinder, wood, {0.0f, 1.45f, 0.0f}, {1.0f, 0.025f, 1.0f});
  Part("Spool", t, PrimitiveShape::Cylinder, Mat("Yarn" + colorName, yarnColor, 0.08f),
       {0.0f, 0.95f, 0.0f}, {0.82f, 0.47f, 0.82f});
  Marker("RopeStartPoint", t, {0.0f, 1.0f, -0.45f});
  engine::GameObject* node =
      Part("Node", t, PrimitiveShape::Cylinder,
           Mat("RollerNode", {yarnColor.x, yarnColor.y, yarnColor.z, 0.35f}, 0.25f),
           {0.0f, 0.015f, 0.0f}, {2.3f, 0.01f, 2.3f});
  node->GetComponent<engine::MeshRenderer>()->castShadows = false;

  engine::GameObject* refill = Marker("RefillUI", t, {0.0f, 2.1f, 0.0f});
  Label("RefillCostTxt", &refill->transform(), glm::vec3(0.0f), c.roller.isFree ? "Free" : "",
        0.55f, {1.0f, 0.95f, 0.6f, 1.0f});
  refill->SetActive(false);
  engine::GameObject* badge =
      Part("InfiniteBadge", t, PrimitiveShape::Sphere, Mat("InfiniteBadge", colors::kGold, 0.5f),
           {0.0f, 1.75f, 0.0f}, glm::vec3(0.3f));
  badge->SetActive(false);
  engine::GameObject* offer = Marker("OfferPopUp", t, {0.0f, 2.4f, 0.0f});
  Label("OfferText", &offer->transform(), glm::vec3(0.0f), "OFFER!", 0.5f, colors::kGold);
  offer->SetActive(false);

  if (c.upgradePad) UpgradePadPrefab::BuildAttached(*c.upgradePad, placed, t);
  return root;
}

}  // namespace game
