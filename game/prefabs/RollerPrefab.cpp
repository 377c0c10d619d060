#include "game/prefabs/RollerPrefab.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/physics/Rope.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/SplineRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/OffersPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/production/SplineDotCoordinater.h"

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

namespace {

// The wound yarn: three layers of 15 rows round the core, laid by the winding tool in the
// winding's own space (half scale: rows 6.5 cm apart, 0.9 m of spool).
void LayWinding(engine::SplineRenderer& spline) {
  constexpr int kPointsPerRing = 12;
  SplineDotCoordinater tool;
  tool.initialStructList.resize(3);
  for (auto& ring : tool.initialStructList) ring.initialDotPointList.resize(kPointsPerRing);
  for (int k = 0; k < kPointsPerRing; ++k) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kPointsPerRing;
    tool.initialStructList[0].initialDotPointList[static_cast<std::size_t>(k)] = {
        0.42f * std::cos(a), 0.0f, 0.42f * std::sin(a)};
  }
  tool.WidenRings();
  tool.LayWinding();
  tool.SetSpline(spline);
}

}  // namespace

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
  roller->updateCapacity = LevelUpgrade(placed.upgradesLevel, UpgradeType::RollerCapacity);
  // The infinite-rope panel sells this kind, so it is the one that makes the roller endless.
  roller->updateInfiniteRope = LevelUpgrade(placed.upgradesLevel, UpgradeType::RopeOfferInfinite);
  roller->updateOffer = LevelUpgrade(placed.upgradesLevel, UpgradeType::RopeOffer);
  engine::Transform* t = &root->transform();
  const glm::vec4 yarnColor = c.color.value_or(RopeColor(c.roller.ropeColorType));
  const std::string colorName(EnumName(c.roller.ropeColorType));
  auto yarn = Mat("Yarn" + colorName, yarnColor, 0.08f);
  roller->material = yarn;

  // Child 0, hidden on an infinite roller (its badge shows an endless spool instead): the
  // wound yarn, whose clip is the rope left.
  engine::GameObject* winding = Marker("Winding", t, {0.0f, 0.5f, 0.0f});
  winding->transform().SetLocalScale(glm::vec3(0.5f));
  auto* spline = winding->AddComponent<engine::SplineRenderer>();
  spline->material = yarn;
  spline->radius = 0.65f;         // control points have size 0.1: a 3.25 cm yarn
  spline->samplesPerSegment = 1;  // the winding is dense already; re-clipped every frame it feeds
  LayWinding(*spline);
  roller->splineRenderer = spline;

  auto wood = Mat("RollerStand", colors::kWood);
  SolidBox(*Part("Stand", t, PrimitiveShape::Box, wood, {0.0f, 0.2f, 0.0f}, {1.1f, 0.4f, 1.1f}));
  Part("Spindle", t, PrimitiveShape::Cylinder, Mat("RollerSpindle", colors::kMachineDark),
       {0.0f, 1.05f, 0.0f}, {0.12f, 0.6f, 0.12f});
  Part("FlangeBottom", t, PrimitiveShape::Cylinder, wood, {0.0f, 0.45f, 0.0f},
       {1.0f, 0.025f, 1.0f});
  Part("FlangeTop", t, PrimitiveShape::Cylinder, wood, {0.0f, 1.45f, 0.0f}, {1.0f, 0.025f, 1.0f});
  // The card core the yarn is wound on, showing as the spool empties.
  Part("Core", t, PrimitiveShape::Cylinder, Mat("RollerCore", colors::kCardboard),
       {0.0f, 0.95f, 0.0f}, {0.4f, 0.47f, 0.4f});

  // The yarn guide: the rope's anchor slides between local heights -1.2 and 0.8, which this
  // frame squeezes onto the spool (0.58 m to 1.28 m above the floor).
  engine::GameObject* guide = Marker("YarnGuide", t, {0.0f, 1.0f, -0.45f});
  guide->transform().SetLocalScale({1.0f, 0.35f, 1.0f});
  roller->ropeStartPoint =
      &Marker("RopeStartPoint", &guide->transform(), glm::vec3(0.0f))->transform();

  engine::GameObject* ropeObject = engine::GameObject::Create("Rope", t);
  auto* rope = ropeObject->AddComponent<engine::Rope>();
  rope->length = 2.5f;
  auto* ropeLook = ropeObject->AddComponent<engine::RopeRenderer>();
  ropeLook->material = yarn;
  ropeLook->SetEnabled(false);  // lying at the roller, unseen
  roller->rope = rope;

  // The floor mark: an unscaled holder, so the pulse and its reset act on a unit scale.
  engine::GameObject* node = Marker("Node", t, {0.0f, 0.015f, 0.0f});
  engine::GameObject* disc =
      Part("NodeDisc", &node->transform(), PrimitiveShape::Cylinder,
           Mat("RollerNode", {yarnColor.x, yarnColor.y, yarnColor.z, 0.35f}, 0.25f),
           glm::vec3(0.0f), {2.3f, 0.01f, 2.3f});
  disc->GetComponent<engine::MeshRenderer>()->castShadows = false;
  roller->node = node;

  engine::GameObject* refill = Marker("RefillUI", t, {0.0f, 2.1f, 0.0f});
  roller->refillCostTxt = Label("RefillCostTxt", &refill->transform(), glm::vec3(0.0f),
                                c.roller.isFree ? "Free" : "", 0.55f, {1.0f, 0.95f, 0.6f, 1.0f});
  refill->SetActive(false);
  roller->refillUI = refill;

  engine::GameObject* badge = Marker("InfiniteBadge", t, glm::vec3(0.0f));
  auto gold = Mat("InfiniteBadge", colors::kGold, 0.5f);
  Part("EndlessSpool", &badge->transform(), PrimitiveShape::Cylinder, gold, {0.0f, 0.95f, 0.0f},
       {0.82f, 0.47f, 0.82f});
  Part("Star", &badge->transform(), PrimitiveShape::Sphere, gold, {0.0f, 1.75f, 0.0f},
       glm::vec3(0.3f));
  badge->SetActive(false);
  roller->infiniteRopeOpenSprite = badge;

  roller->offerPopUp = OffersPrefab::BuildOfferIcon(t, {0.0f, 2.6f, 0.0f}, "OFFER!");

  if (c.upgradePad) UpgradePadPrefab::BuildAttached(*c.upgradePad, placed, t);
  return root;
}

}  // namespace game
