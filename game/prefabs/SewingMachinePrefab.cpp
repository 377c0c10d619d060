#include "game/prefabs/SewingMachinePrefab.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/SewingArmPrefab.h"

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
  engine::Transform* t = &root->transform();

  auto body = Mat("SewingMachineBody", colors::kMachineBody);
  SolidBox(*Part("Body", t, PrimitiveShape::Box, body, {0.0f, 0.425f, 0.0f}, {2.2f, 0.85f, 1.3f}));
  Part("Workplace", t, PrimitiveShape::Box, Mat("Workplace", {0.88f, 0.90f, 0.92f, 1.0f}),
       {0.2f, 0.87f, -0.1f}, {1.3f, 0.04f, 0.8f});

  SewingArmPrefab::Build(t);

  // Three rope places along the back edge: an empty grey cone until a rope is plugged in.
  auto none = Mat("YarnConeNone", {0.70f, 0.71f, 0.74f, 1.0f});
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* place = Marker("RopePlace" + std::to_string(i), t,
                                       {-0.6f + 0.6f * static_cast<float>(i), 0.85f, 0.45f});
    Part("YarnCone", &place->transform(), PrimitiveShape::Cone, none, {0.0f, 0.22f, 0.0f},
         {0.28f, 0.44f, 0.28f});
    Marker("YarnPoint", &place->transform(), {0.0f, 0.5f, 0.0f});
    Marker("Node", &place->transform(), {0.0f, 0.6f, 0.0f});
  }
  Marker("ClothPoint", t, {0.2f, 0.9f, -0.1f});

  engine::GameObject* warning = Marker("WarningMachineNotWorking", t, {0.0f, 2.2f, 0.0f});
  Label("WarningText", &warning->transform(), glm::vec3(0.0f), "!", 0.9f,
        {1.0f, 0.35f, 0.3f, 1.0f});
  warning->SetActive(false);
  engine::GameObject* offer = Marker("OfferPopUp", t, {0.0f, 2.6f, 0.0f});
  Label("OfferText", &offer->transform(), glm::vec3(0.0f), "OFFER!", 0.5f, colors::kGold);
  offer->SetActive(false);
  engine::GameObject* stamp = Part("Stamp", t, PrimitiveShape::Box, Mat("Stamp", colors::kGold),
                                   {0.9f, 1.3f, -0.1f}, {0.3f, 0.3f, 0.3f});
  stamp->SetActive(false);

  ClothBoxPrefab::Config box;
  box.box.objectName = c.objectName;
  ClothBoxPrefab::Build(box, placed.Child("ClothBox", c.clothBoxOffset), t, "ClothBox");
  if (c.upgradePad) UpgradePadPrefab::BuildAttached(*c.upgradePad, placed, t);
  return root;
}

}  // namespace game
