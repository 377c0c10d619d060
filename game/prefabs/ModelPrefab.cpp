#include "game/prefabs/ModelPrefab.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/offers/SpeechBubbleParent.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/OffersPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/shopfloor/SaleValuePop.h"

namespace game {

namespace {

using C = Enums::ClothType;

// The kinds that get a display piece, in the order they enter the model's clothList. Build makes
// pieces from this list alone, so a kind left out has nothing to show on the mannequin.
constexpr Enums::ClothType kDisplayKinds[] = {
    C::Tshirt, C::Pant,    C::Dress,    C::Short,    C::Tank, C::Skirt, C::Bikini, C::Hoodie,
    C::Bra,    C::Panties, C::Stocking, C::Bodysuit, C::Hat,  C::Tie,   C::Bag,    C::Scarf,
};

// Where a kind is worn on the mannequin (its centre in the model's frame) and how big.
struct Worn {
  glm::vec3 at;
  float scale = 1.0f;
};

// The torso is 0.5 deep about z = 0, so kFront leaves a gap of 0.02 before its surface. The tie
// goes 0.04 further out, to 0.31, in front of whatever hangs at kFront. The hat is centred on the
// head's axis instead, 0.14 above the head's centre at 2.32.
Worn WornPlace(Enums::ClothType kind) {
  // Just in front of the torso, whose front lies at z = 0.25.
  constexpr float kFront = 0.27f;
  switch (kind) {
    case C::Pant:
      return {{0.0f, 0.95f, kFront}, 1.0f};
    case C::Short:
    case C::Skirt:
    case C::Panties:
      return {{0.0f, 1.02f, kFront}, 1.0f};
    case C::Stocking:
      return {{0.0f, 0.75f, kFront}, 0.9f};
    case C::Dress:
      return {{0.0f, 1.25f, kFront}, 1.0f};
    case C::Bodysuit:
      return {{0.0f, 1.32f, kFront}, 1.0f};
    case C::Bra:
      return {{0.0f, 1.6f, kFront}, 1.0f};
    case C::Bikini:
      return {{0.0f, 1.45f, kFront}, 1.0f};
    case C::Tie:
      return {{0.0f, 1.55f, kFront + 0.04f}, 0.9f};
    case C::Scarf:
      return {{0.0f, 1.75f, kFront}, 0.8f};
    case C::Hat:
      return {{0.0f, 2.46f, 0.0f}, 0.75f};
    case C::Bag:
      return {{0.45f, 1.1f, 0.05f}, 0.7f};
    // Of the kinds in kDisplayKinds, Tshirt, Tank and Hoodie land here; a new kind without a case
    // of its own would be worn as a top too.
    default:  // tops
      return {{0.0f, 1.45f, kFront}, 1.0f};
  }
}

// The garment's shape stood up on the mannequin, its stitched side to the front (+z) and its
// neck or waist up; a hat stays as it lies, on the head. Drawn in the kind's colour until a
// worn cloth lends it its own look.
engine::GameObject* DisplayPiece(Enums::ClothType kind, engine::Transform* parent) {
  const std::string name(EnumName(kind));
  engine::GameObject* piece = parts::Marker("Cloth" + name, parent, WornPlace(kind).at);
  engine::Transform& t = piece->transform();
  t.SetLocalScale(glm::vec3(WornPlace(kind).scale));
  // Half a turn about (0, 1, 1): up (+y) to the front (+z), the neck (+z) up (+y).
  if (kind != C::Hat) t.SetLocalRotation(glm::quat(0.0f, 0.0f, 0.70710678f, 0.70710678f));
  GarmentPrefab::BuildShape(kind, &t, parts::Mat("Cloth" + name, parts::ClothColor(kind)));
  return piece;
}

}  // namespace

// The point on the floor plane, with the height dropped: the result's y holds the local z. Build
// turns it back into 3D as {slot.x, 0.012, slot.y}.
glm::vec2 ModelPrefab::LineSlot(const Config& c, int index) {
  const glm::vec3 at = c.line.LinePoint(index);
  return {at.x, at.z};
}

// The range checks follow Record because they test the value it has put in the Config, and they
// run only for fields that are present, so the defaults go unchecked. Finish is called here on the
// nested money box reader only, not on `fields`.
ModelPrefab::Config ModelPrefab::Read(FieldReader& fields) {
  Config c;
  c.objectName =
      parts::ReadObjectName(fields, Enums::ObjectName::Model1, Enums::ObjectName::Model10);
  fields.Record(c.model);
  if (fields.Has("takeClothTime")) fields.AtLeast("takeClothTime", c.model.takeClothTime, 0.0f);
  fields.Record(c.line);
  if (fields.Has("lineSlots"))
    fields.Between("lineSlots", static_cast<float>(c.line.lineSlots), 1.0f,
                   static_cast<float>(CustomerLineDef::kMaxSlots));
  if (fields.Has("lineSpacing")) fields.AtLeast("lineSpacing", c.line.lineSpacing, 0.6f);
  fields.Record(c);
  // Two readers share this record: the offset belongs to the model's Config, the rest to
  // MoneyBoxPrefab::Read. Finish has to wait until both have taken their fields.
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

  // One display piece per garment kind, since the avatar may bring any kind: hidden until the
  // model wears a cloth of that kind.
  for (const Enums::ClothType kind : kDisplayKinds) {
    engine::GameObject* piece = DisplayPiece(kind, t);
    piece->SetActive(false);
    model->clothList.push_back({piece, kind});
  }

  engine::GameObject* line = Marker("CustomerLine", t, glm::vec3(0.0f));
  auto mark = Mat("QueueMark", colors::kQueueMark);
  for (int i = 0; i < c.line.lineSlots; ++i) {
    const glm::vec2 slot = LineSlot(c, i);
    engine::GameObject* s =
        Part("Slot" + std::to_string(i), &line->transform(), PrimitiveShape::Cylinder, mark,
             {slot.x, 0.012f, slot.y}, {0.7f, 0.006f, 0.7f});
    s->GetComponent<engine::MeshRenderer>()->castShadows = false;
  }

  engine::WorldText* saleText = Label("MoneyUITxt", t, {0.0f, 3.0f, 0.0f}, "", 0.6f, colors::kGold);
  saleText->gameObject().AddComponent<SaleValuePop>();
  model->moneyUITxt = saleText;
  model->offerPopUp = OffersPrefab::BuildOfferIcon(t, {0.0f, 3.4f, 0.0f}, "-50%");
  // The model asks for its discount in a bubble while its line stands full; walking up to
  // the model takes the bubble's offer.
  engine::GameObject* asking = Marker("SpeechBubbleParent", t, glm::vec3(0.0f));
  TriggerCircle(*asking, 1.6f, 2.0f);
  engine::GameObject* bubble = Marker("SpeechBubble", &asking->transform(), {0.0f, 4.3f, 0.0f});
  auto card = Mat("ModelBubble", {1.0f, 1.0f, 1.0f, 1.0f}, 0.35f);
  Part("Card", &bubble->transform(), PrimitiveShape::Box, card, glm::vec3(0.0f),
       {2.4f, 0.6f, 0.06f});
  Part("Tail", &bubble->transform(), PrimitiveShape::Cone, card, {0.0f, -0.45f, 0.0f},
       {0.22f, -0.3f, 0.06f});
  Label("SpeechText", &bubble->transform(), {0.0f, 0.0f, 0.1f}, "SO BUSY! -50%?", 0.36f,
        {0.85f, 0.25f, 0.15f, 1.0f})
      ->outline = false;
  bubble->SetActive(false);
  asking->AddComponent<SpeechBubbleParent>()->speechBubble = bubble;
  auto* fire =
      Marker("ModelFireParticle", t, {0.0f, 0.3f, 0.0f})->AddComponent<engine::ParticleSystem>();
  fire->emitCount = 0;
  // Big, quick flames round the pedestal: a model on fire reads from across the floor.
  fire->rateOverTime = 70.0f;
  fire->startSize = 0.38f;
  fire->spreadAngle = 25.0f;
  fire->loop = true;
  fire->startColor = {1.0f, 0.55f, 0.15f, 1.0f};
  fire->startSpeed = 2.0f;
  fire->gravity = -1.0f;
  fire->startLifetime = 0.8f;
  model->modelFireParticle = fire;
  model->updateOffer = LevelUpgrade(placed.upgradesLevel, UpgradeType::ModelOffer);

  ClothBoxPrefab::Config box;
  box.box.objectName = c.objectName;
  model->clothBox =
      ClothBoxPrefab::Build(box, placed.Child("ClothBox", c.clothBoxOffset), t, "ModelBox")
          ->GetComponent<ClothBox>();
  model->moneyBox = MoneyBoxPrefab::Build(c.moneyBox, placed.Child("MoneyBox", c.moneyBoxOffset), t)
                        ->GetComponent<MoneyBox>();
  if (c.upgradePad) UpgradePadPrefab::BuildAttached(*c.upgradePad, placed, t);
  return root;
}

}  // namespace game
