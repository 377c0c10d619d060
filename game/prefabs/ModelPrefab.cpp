#include "game/prefabs/ModelPrefab.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

glm::vec2 ModelPrefab::LineSlot(const Config& c, int index) {
  return {0.0f, 1.6f + c.line.lineSpacing * static_cast<float>(index)};
}

ModelPrefab::Config ModelPrefab::Read(FieldReader& fields) {
  Config c;
  c.objectName =
      parts::ReadObjectName(fields, Enums::ObjectName::Model1, Enums::ObjectName::Model10);
  fields.Record(c.model);
  fields.Record(c.line);
  if (fields.Has("lineSlots"))
    fields.Between("lineSlots", static_cast<float>(c.line.lineSlots), 1.0f,
                   static_cast<float>(CustomerLineDef::kMaxSlots));
  if (fields.Has("lineSpacing")) fields.AtLeast("lineSpacing", c.line.lineSpacing, 0.6f);
  fields.Record(c);
  if (fields.Has("moneyBox")) {
    FieldReader money = fields.Nested("moneyBox");
    money.Field("offset", c.moneyBoxOffset);
    c.moneyBox = MoneyBoxPrefab::Read(money);
    money.Finish();
  }
  c.upgradePad = UpgradePadPrefab::ReadAttached(fields, "ModelPurchase", {-1.8f, -1.7f});
  return c;
}

engine::GameObject* ModelPrefab::Build(const Config& c, const Placed& placed,
                                       engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  auto* model = root->AddComponent<Model>();
  model->objectName = c.objectName;
  model->Configure(c.model);
  root->AddComponent<CustomerLine>()->Configure(c.line);
  engine::Transform* t = &root->transform();
  const glm::vec4 clothColor = ClothColor(c.model.clothType);
  const std::string clothName(EnumName(c.model.clothType));

  auto pedestal = Mat("ModelPedestal", colors::kPedestal);
  auto mannequin = Mat("Mannequin", colors::kMannequin);
  SolidCircle(*Part("Pedestal", t, PrimitiveShape::Cylinder, pedestal, {0.0f, 0.1f, 0.0f},
                    {1.3f, 0.1f, 1.3f}));
  // A ring in the garment's colour round the pedestal's top: what this model sells.
  Part("SaleRing", t, PrimitiveShape::Cylinder, Mat("SaleRing" + clothName, clothColor, 0.2f),
       {0.0f, 0.205f, 0.0f}, {1.15f, 0.008f, 1.15f});
  Part("Pole", t, PrimitiveShape::Cylinder, pedestal, {0.0f, 0.45f, 0.0f}, {0.1f, 0.25f, 0.1f});
  Part("Torso", t, PrimitiveShape::Capsule, mannequin, {0.0f, 1.35f, 0.0f}, {0.72f, 0.62f, 0.5f});
  Part("Neck", t, PrimitiveShape::Cylinder, mannequin, {0.0f, 2.05f, 0.0f}, {0.16f, 0.08f, 0.16f});
  Part("Head", t, PrimitiveShape::Sphere, mannequin, {0.0f, 2.32f, 0.0f}, glm::vec3(0.42f));

  // The display piece of the garment; worn once the model is dressed.
  engine::GameObject* cloth =
      Part("Cloth" + clothName, t, PrimitiveShape::Box, Mat("Cloth" + clothName, clothColor),
           {0.0f, 1.5f, 0.0f}, {0.82f, 0.66f, 0.58f});
  cloth->SetActive(false);

  engine::GameObject* line = Marker("CustomerLine", t, glm::vec3(0.0f));
  auto mark = Mat("QueueMark", colors::kQueueMark);
  for (int i = 0; i < c.line.lineSlots; ++i) {
    const glm::vec2 slot = LineSlot(c, i);
    engine::GameObject* s =
        Part("Slot" + std::to_string(i), &line->transform(), PrimitiveShape::Cylinder, mark,
             {slot.x, 0.012f, slot.y}, {0.7f, 0.006f, 0.7f});
    s->GetComponent<engine::MeshRenderer>()->castShadows = false;
  }

  Label("MoneyUITxt", t, {0.0f, 3.0f, 0.0f}, "", 0.6f, colors::kGold);
  engine::GameObject* offer = Marker("OfferPopUp", t, {0.0f, 3.3f, 0.0f});
  Label("OfferText", &offer->transform(), glm::vec3(0.0f), "OFFER!", 0.5f, colors::kGold);
  offer->SetActive(false);
  auto* fire =
      Marker("ModelFireParticle", t, {0.0f, 0.3f, 0.0f})->AddComponent<engine::ParticleSystem>();
  fire->emitCount = 0;
  fire->rateOverTime = 30.0f;
  fire->loop = true;
  fire->startColor = {1.0f, 0.55f, 0.15f, 1.0f};
  fire->startSpeed = 2.0f;
  fire->gravity = -1.0f;
  fire->startLifetime = 0.8f;

  ClothBoxPrefab::Config box;
  box.box.objectName = c.objectName;
  ClothBoxPrefab::Build(box, placed.Child("ClothBox", c.clothBoxOffset), t, "ModelBox");
  MoneyBoxPrefab::Build(c.moneyBox, placed.Child("MoneyBox", c.moneyBoxOffset), t);
  if (c.upgradePad) UpgradePadPrefab::BuildAttached(*c.upgradePad, placed, t);
  return root;
}

}  // namespace game
