#include "game/prefabs/SewingMachinePrefab.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/OffersPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/SewingArmPrefab.h"
#include "game/production/ClothBox.h"

namespace game {

SewingMachinePrefab::Config SewingMachinePrefab::Read(FieldReader& fields) {
  Config c;
  c.objectName = parts::ReadObjectName(fields, Enums::ObjectName::SewingMachine1,
                                       Enums::ObjectName::SewingMachine18);
  fields.Record(c.machine);
  if (!SewingMachine::IsGarmentPool(c.machine.poolType))
    fields.Fail("poolType", "a machine sews garments: not \"" +
                                std::string(EnumName(c.machine.poolType)) + "\"");
  fields.Record(c);
  c.upgradePad = UpgradePadPrefab::ReadAttached(fields, "UpgradeSewing", {2.4f, 0.0f});
  return c;
}

engine::GameObject* SewingMachinePrefab::Build(const Config& c, const Placed& placed,
                                               engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag("Sewing");
  TriggerBox(*root, {3.2f, 2.4f}, 1.0f);
  auto* machine = root->AddComponent<SewingMachine>();
  machine->objectName = c.objectName;
  machine->Configure(c.machine);
  machine->updateSpeedObj = LevelUpgrade(placed.upgradesLevel, UpgradeType::SewingMachineSpeed);
  machine->updateRopeObj =
      LevelUpgrade(placed.upgradesLevel, UpgradeType::SewingMachineRopeCapacity);
  machine->updateOffer = LevelUpgrade(placed.upgradesLevel, UpgradeType::OfferBrand);
  engine::Transform* t = &root->transform();

  // The body is the first child: it shakes when a rope is plugged in. Its colour tells the
  // state: grey while idle, the machine's teal (brighter with every rope level) while sewing.
  auto body = Mat("SewingMachineBody", colors::kMachineBody);
  engine::GameObject* bodyPart =
      Part("Body", t, PrimitiveShape::Box, body, {0.0f, 0.425f, 0.0f}, {2.2f, 0.85f, 1.3f});
  SolidBox(*bodyPart);
  machine->rendererList.emplace_back(bodyPart->GetComponent<engine::MeshRenderer>());
  machine->machineNotWorkingMat = Mat("SewingMachineIdle", {0.46f, 0.50f, 0.53f, 1.0f});
  for (int level = 0; level < 3; ++level)
    machine->machineLevelMatList.push_back(Mat("SewingMachineLevel" + std::to_string(level),
                                               colors::kMachineBody,
                                               0.12f * static_cast<float>(level)));
  engine::GameObject* workplace =
      Part("Workplace", t, PrimitiveShape::Box, Mat("Workplace", {0.88f, 0.90f, 0.92f, 1.0f}),
           {0.2f, 0.87f, -0.1f}, {1.3f, 0.04f, 0.8f});
  machine->workplace = workplace->GetComponent<engine::MeshRenderer>();

  machine->roboticArmController = SewingArmPrefab::Build(t)->GetComponent<RoboticArmController>();

  // Three rope places along the back edge; place k is dressed once the rope level reaches k.
  // Its yarn cone shows the roller's yarn while a rope is plugged in; its marker pulses while
  // it is free.
  auto none = Mat("YarnConeNone", {0.70f, 0.71f, 0.74f, 1.0f});
  machine->noneMat = none;
  auto stand = Mat("RopePlaceStand", {0.30f, 0.32f, 0.36f, 1.0f});
  auto nodeLook = Mat("RopePlaceNode", colors::kGold, 0.4f);
  machine->ropeList.resize(3);
  for (int i = 0; i < 3; ++i) {
    SewingMachine::Rope& rope = machine->ropeList[static_cast<std::size_t>(i)];
    engine::GameObject* place = Marker("RopePlace" + std::to_string(i), t,
                                       {-0.6f + 0.6f * static_cast<float>(i), 0.85f, 0.45f});
    Part("Stand", &place->transform(), PrimitiveShape::Cylinder, stand, {0.0f, 0.02f, 0.0f},
         {0.34f, 0.02f, 0.34f});
    engine::GameObject* cone = Part("YarnCone", &place->transform(), PrimitiveShape::Cone, none,
                                    {0.0f, 0.22f, 0.0f}, {0.28f, 0.44f, 0.28f});
    cone->SetActive(false);
    rope.yarnRenderer = cone->GetComponent<engine::MeshRenderer>();
    rope.yarnPoint = &Marker("YarnPoint", &place->transform(), {0.0f, 0.5f, 0.0f})->transform();
    engine::GameObject* node = Marker("Node", &place->transform(), {0.0f, 0.6f, 0.0f});
    Part("NodeMark", &node->transform(), PrimitiveShape::Sphere, nodeLook, glm::vec3(0.0f),
         glm::vec3(0.16f));
    rope.node = &node->transform();
    machine->ropePlaceList.emplace_back(place);
    if (i > 0) place->SetActive(false);
  }
  machine->clothPoint = &Marker("ClothPoint", t, {0.2f, 0.9f, -0.1f})->transform();

  engine::GameObject* warning = Marker("WarningMachineNotWorking", t, {0.0f, 2.2f, 0.0f});
  Label("WarningText", &warning->transform(), glm::vec3(0.0f), "!", 0.9f,
        {1.0f, 0.35f, 0.3f, 1.0f});
  warning->SetActive(false);
  machine->warningMachineNotWorking = warning;
  machine->offerPopUp = OffersPrefab::BuildOfferIcon(t, {0.0f, 2.8f, 0.0f}, "BRAND!");
  // The brand press: its holder rises from under the floor to height 0 during a brand offer,
  // which puts the press over the cloth.
  auto stampLook = Mat("Stamp", colors::kGold);
  engine::GameObject* stamp = Marker("Stamp", t, {0.9f, -4.0f, -0.1f});
  Part("Press", &stamp->transform(), PrimitiveShape::Box, stampLook, {0.0f, 1.3f, 0.0f},
       {0.3f, 0.3f, 0.3f});
  // The brand's name over the press while it stamps (the machine writes it).
  Label("BrandName", &stamp->transform(), {0.0f, 1.9f, 0.0f}, "", 0.38f, colors::kGold);
  stamp->SetActive(false);
  machine->stampObj = stamp;
  machine->stampAnimator = stamp->AddComponent<engine::Animator>();
  machine->stampLogoMat = stampLook;
  machine->stampParticle2 =
      Marker("StampParticle", t, {0.2f, 1.0f, -0.1f})->AddComponent<engine::ParticleSystem>();
  machine->goldParticle =
      Marker("GoldParticle", t, {0.0f, 1.2f, 0.0f})->AddComponent<engine::ParticleSystem>();

  ClothBoxPrefab::Config box;
  box.box.objectName = c.objectName;
  engine::GameObject* boxRoot =
      ClothBoxPrefab::Build(box, placed.Child("ClothBox", c.clothBoxOffset), t, "ClothBox");
  machine->clothBox = boxRoot->GetComponent<ClothBox>();
  // The drop path: up off the work surface, over the box, down onto its floor (the box adds
  // the height of the stack it lands on).
  const glm::vec3 from = machine->clothPoint->LocalPosition();
  // The height of the box's floor where its stack starts.
  constexpr float kBoxFloor = 0.1f;
  const glm::vec3 into{c.clothBoxOffset.x, kBoxFloor, c.clothBoxOffset.y};
  machine->waypoints = {from + glm::vec3(0.0f, 0.5f, 0.0f),
                        glm::vec3(into.x, from.y + 0.7f, (from.z + into.z) * 0.5f),
                        glm::vec3(into.x, from.y + 0.3f, into.z), into};
  static_assert(GarmentPrefab::kWaypointCount == 4, "the drop path has the garment's points");
  if (c.upgradePad) UpgradePadPrefab::BuildAttached(*c.upgradePad, placed, t);
  return root;
}

}  // namespace game
