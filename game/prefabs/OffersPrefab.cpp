/*
 * Builds the objects behind a level's timed offers, and the coin icon that offered objects wear.
 * Read turns the sale names of the level data into panel types; Build takes that config, puts the
 * offer clocks on one root and hangs two spawners under it, each with its visitor. ModelManager is
 * handed the sale fire, a looping emitter under the same root. BuildVisitor makes both visitors
 * from the customer figure, one flag choosing colours, prop and behaviour component. Visitors and
 * icons are returned inactive, so whoever uses them has to switch them on.
 */
#include "game/prefabs/OffersPrefab.h"

#include <fmt/format.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/offers/BrandOfferManager.h"
#include "game/offers/BrandOfferSpawner.h"
#include "game/offers/ModelManager.h"
#include "game/offers/OfferBrand.h"
#include "game/offers/OfferIcon.h"
#include "game/offers/OfferShopEvent.h"
#include "game/offers/RopeOfferValueIncrease.h"
#include "game/offers/RopeOfferValueInfinite.h"
#include "game/offers/ShopEventsOfferSpawner.h"
#include "game/prefabs/CustomerPrefab.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

namespace {

using namespace parts;
using engine::PrimitiveShape;

// One row of the table that maps a sale's name in the level data to its popup type.
struct SaleName {
  const char* name;
  Panel::Type type;
};
// Names are matched exactly, case included. The enum spells one member with a dotless i
// (WınterSale), and it has to be written the same way here to compile.
constexpr SaleName kSales[] = {{"BlackFriday", Panel::Type::BlackFriday},
                               {"SummerSale", Panel::Type::SummerSale},
                               {"WinterSale", Panel::Type::WınterSale},
                               {"PrideMonth", Panel::Type::PrideMonth}};

}  // namespace

// Fills the listed fields, then derives saleTypes from sales. Config::Fields does not visit
// saleTypes, so without this step it would stay empty.
OffersPrefab::Config OffersPrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  // A missing field and an empty list differ: a missing one takes the spawner's default types,
  // while an empty one skips the loop below and leaves saleTypes empty.
  if (!fields.Has("sales")) {
    c.saleTypes = ShopEventsOfferSpawner::DefaultTypes();
    return c;
  }
  // Order and repeats are kept: WinterSale, BlackFriday, WinterSale gives three types in that
  // order.
  for (const std::string& name : c.sales) {
    const SaleName* found = nullptr;
    for (const SaleName& s : kSales)
      if (name == s.name) found = &s;
    // The first unknown name is reported and ends the reading; types found before it stay in the
    // config.
    if (!found) {
      fields.Fail("sales", fmt::format("\"{}\" is no sale (BlackFriday, SummerSale, WinterSale or "
                                       "PrideMonth)",
                                       name));
      return c;
    }
    c.saleTypes.push_back(found->type);
  }
  return c;
}

engine::GameObject* OffersPrefab::BuildOfferIcon(engine::Transform* parent, glm::vec3 local,
                                                 const std::string& text) {
  engine::GameObject* icon = Marker("OfferPopUp", parent, local);
  engine::Transform* t = &icon->transform();
  auto gold = Mat("OfferCoin", colors::kGold, 0.6f);
  // A cylinder stands on its flat end, so the quarter turn about x makes the coin's round side
  // look along z.
  Part("Coin", t, PrimitiveShape::Cylinder, gold, glm::vec3(0.0f), {0.6f, 0.06f, 0.6f})
      ->transform()
      .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  // Narrower than the coin but a little thicker, 0.07 against 0.06, so the disc shows on both
  // sides instead of being buried inside.
  Part("Face", t, PrimitiveShape::Cylinder, Mat("OfferCoinFace", {0.95f, 0.35f, 0.25f, 1.0f}, 0.4f),
       glm::vec3(0.0f), {0.42f, 0.07f, 0.42f})
      ->transform()
      .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Label("OfferText", t, {0.0f, 0.6f, 0.0f}, text, 0.5f, colors::kGold);
  // Runs after the parts are added, because it can reach just the renderers that exist by now.
  for (engine::MeshRenderer* r : icon->GetComponentsInChildren<engine::MeshRenderer>(true))
    r->castShadows = false;
  icon->AddComponent<OfferIcon>();
  icon->SetActive(false);
  return icon;
}

engine::GameObject* OffersPrefab::BuildVisitor(engine::Transform* parent, bool sale,
                                               const std::string& words) {
  CustomerPrefab::Look look;
  look.height = sale ? 1.02f : 0.98f;
  look.skin = sale ? glm::vec4{0.78f, 0.56f, 0.40f, 1.0f} : glm::vec4{0.96f, 0.82f, 0.68f, 1.0f};
  look.top = sale ? glm::vec4{0.86f, 0.15f, 0.20f, 1.0f} : glm::vec4{0.10f, 0.10f, 0.12f, 1.0f};
  look.bottom = sale ? glm::vec4{0.95f, 0.95f, 0.95f, 1.0f} : glm::vec4{0.35f, 0.30f, 0.55f, 1.0f};
  look.hair = sale ? glm::vec4{0.95f, 0.80f, 0.30f, 1.0f} : glm::vec4{0.05f, 0.05f, 0.06f, 1.0f};
  look.sleeves = true;
  const CustomerPrefab::Figure figure =
      CustomerPrefab::BuildFigure(sale ? "SaleVisitor" : "BrandVisitor", parent, look);
  engine::GameObject* root = figure.root;

  // The speech bubble over the head: a white card with a tail and the words.
  engine::GameObject* bubble =
      Marker("SpeechBubble", &root->transform(), {0.0f, figure.head + 0.9f, 0.0f});
  engine::Transform* b = &bubble->transform();
  auto card = Mat("VisitorBubble", {1.0f, 1.0f, 1.0f, 1.0f}, 0.35f);
  Part("Card", b, PrimitiveShape::Box, card, glm::vec3(0.0f), {2.6f, 0.7f, 0.06f});
  // The negative height turns the cone over, so its point hangs down towards the head.
  Part("Tail", b, PrimitiveShape::Cone, card, {0.0f, -0.5f, 0.0f}, {0.25f, -0.35f, 0.06f});
  for (engine::MeshRenderer* r : bubble->GetComponentsInChildren<engine::MeshRenderer>(true))
    r->castShadows = false;
  // The words sit 0.1 forward of the card's centre, clear of its front face at 0.03.
  engine::WorldText* text =
      Label("SpeechText", b, {0.0f, 0.0f, 0.1f}, words, 0.42f,
            sale ? glm::vec4{0.85f, 0.12f, 0.18f, 1.0f} : glm::vec4{0.30f, 0.20f, 0.60f, 1.0f});
  text->outline = false;

  // What the visitor carries: a shopping bag for the sale, a brand's flag for the brand deal.
  if (sale) {
    Part("Bag", figure.hand, PrimitiveShape::Box, Mat("SaleBag", {1.0f, 0.85f, 0.2f, 1.0f}),
         {0.0f, -0.25f, 0.0f}, {0.35f, 0.4f, 0.15f});
  } else {
    Part("Pennant", figure.hand, PrimitiveShape::Box,
         Mat("BrandPennant", {0.56f, 0.27f, 0.78f, 1.0f}), {0.0f, 0.25f, 0.0f},
         {0.05f, 0.5f, 0.35f});
  }

  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = CustomerPrefab::kRadius;
  // At this acceleration full speed is reached in 3.6 / 12 = 0.3 seconds, and 540 degrees a second
  // makes a half turn take a third of a second.
  agent->speed = 3.6f;
  agent->acceleration = 12.0f;
  agent->angularSpeed = 540.0f;
  agent->obstacleAvoidance = engine::AvoidanceQuality::Low;
  root->AddComponent<engine::Animator>();
  if (sale)
    root->AddComponent<OfferShopEvent>();
  else
    root->AddComponent<OfferBrand>();
  root->SetActive(false);
  return root;
}

engine::GameObject* OffersPrefab::Build(const Config& c, const Placed& placed,
                                        engine::Transform* parent) {
  engine::GameObject* root = Root(placed, parent);
  auto* models = root->AddComponent<ModelManager>();
  root->AddComponent<RopeOfferValueIncrease>();
  root->AddComponent<RopeOfferValueInfinite>();
  root->AddComponent<BrandOfferManager>();

  // The sale's fire over the whole floor: sparks rising from the middle.
  auto* fire = Marker("SaleFire", &root->transform(), {0.0f, 0.2f, 0.0f})
                   ->AddComponent<engine::ParticleSystem>();
  // No burst, just a steady stream: 60 sparks a second living 1.2 seconds each keep about 72 in
  // the air.
  fire->emitCount = 0;
  fire->rateOverTime = 60.0f;
  fire->loop = true;
  fire->startColor = {1.0f, 0.45f, 0.10f, 1.0f};
  fire->startSpeed = 4.0f;
  fire->gravity = -1.5f;
  fire->startLifetime = 1.2f;
  fire->startSize = 0.45f;
  fire->spreadAngle = 60.0f;
  models->fireParticle = fire;

  // A floor place is an x and z pair, so p.y goes into world z: [3, -5] becomes (3, 0, -5). The
  // position is set in world space although the spawner is a child of the root.
  const auto spawnerAt = [&](const char* name, std::optional<glm::vec2> where) {
    engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
    const glm::vec2 p = where.value_or(placed.position);
    go->transform().SetPosition({p.x, 0.0f, p.y});
    return go;
  };
  engine::GameObject* sales = spawnerAt("SaleSpawner", c.saleVisitor);
  // The visitor is the spawner's first child.
  BuildVisitor(&sales->transform(), true, "BIG SALE!");
  auto* saleSpawner = sales->AddComponent<ShopEventsOfferSpawner>();
  saleSpawner->objectName = Enums::ObjectName::Player;
  saleSpawner->types = c.saleTypes;

  engine::GameObject* brand = spawnerAt("BrandSpawner", c.brandVisitor);
  // Made while the spawner is still empty, so here too the visitor is child 0; a child added
  // earlier would take that place.
  BuildVisitor(&brand->transform(), false, "BRAND DEAL!");
  brand->AddComponent<BrandOfferSpawner>()->objectName = Enums::ObjectName::Player;
  return root;
}

}  // namespace game
