/*
 * Builds shop customers from primitive shapes and offers them as a pool. AddPool registers a copy
 * function that calls Build with a rising number; Build turns that number into a Look, lets
 * BuildFigure assemble the body, then hangs one hidden clothing piece per wearable kind on it and
 * adds the agent, animator and behaviours. Body supplies the hip, shoulder and head heights to
 * both the figure and its clothing, which keeps the two aligned at different heights. A single
 * walk cycle swings the limbs of both, so trouser legs have to be registered with the phases of
 * the legs beneath them.
 */
#include "game/prefabs/CustomerPrefab.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <numbers>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WalkCycle.h"
#include "engine/scene/GameObject.h"
#include "game/prefabs/PrefabParts.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerCloth.h"
#include "game/shopfloor/CustomerMoney.h"
#include "game/shopfloor/CustomerNavmesh.h"

namespace game {

namespace {

using C = Enums::ClothType;
using engine::PrimitiveShape;
using parts::Marker;
using parts::Mat;
using parts::Part;

// Build indexes each palette with a multiplier that shares no factor with the palette's length, so
// every entry gets its turn. Recheck this when adding or removing a colour: with five tops, (v * 5
// + 1) % 5 would pick the same one for everybody.
constexpr std::array<glm::vec4, 5> kSkins = {{{0.98f, 0.84f, 0.72f, 1.0f},
                                              {0.87f, 0.68f, 0.52f, 1.0f},
                                              {0.68f, 0.48f, 0.34f, 1.0f},
                                              {0.47f, 0.32f, 0.22f, 1.0f},
                                              {0.93f, 0.76f, 0.60f, 1.0f}}};
constexpr std::array<glm::vec4, 6> kTops = {{{0.85f, 0.33f, 0.31f, 1.0f},
                                             {0.27f, 0.45f, 0.75f, 1.0f},
                                             {0.95f, 0.78f, 0.30f, 1.0f},
                                             {0.40f, 0.66f, 0.45f, 1.0f},
                                             {0.60f, 0.42f, 0.70f, 1.0f},
                                             {0.90f, 0.90f, 0.88f, 1.0f}}};
constexpr std::array<glm::vec4, 5> kBottoms = {{{0.20f, 0.24f, 0.36f, 1.0f},
                                                {0.30f, 0.30f, 0.32f, 1.0f},
                                                {0.52f, 0.40f, 0.28f, 1.0f},
                                                {0.15f, 0.15f, 0.17f, 1.0f},
                                                {0.36f, 0.46f, 0.62f, 1.0f}}};
constexpr std::array<glm::vec4, 4> kHair = {{{0.12f, 0.09f, 0.07f, 1.0f},
                                             {0.45f, 0.30f, 0.16f, 1.0f},
                                             {0.85f, 0.70f, 0.40f, 1.0f},
                                             {0.55f, 0.55f, 0.55f, 1.0f}}};

// The body's measures for a height factor (1: a person of 1.9 m with the head).
struct Body {
  // Scales heights only; most widths and depths are fixed metres, so a tall person is not a wider
  // one. At 1.1 the hip is at 0.99 and the shoulder at 1.672.
  float h = 1.0f;
  float Hip() const { return 0.9f * h; }
  float Shoulder() const { return 1.52f * h; }
  float Head() const { return 1.78f * h; }
};

// A limb: a pivot (hip or shoulder) with a capsule hanging from it.
engine::GameObject* Limb(const std::string& name, engine::Transform* parent, glm::vec3 pivot,
                         float length, float width, const engine::MaterialPtr& mat) {
  engine::GameObject* p = Marker(name, parent, pivot);
  // The capsule mesh is two units tall, hence half the length as its y scale. Its centre sits half
  // a length below the pivot, so the top end meets the joint and turning the pivot swings the
  // whole limb.
  Part(name + "Shape", &p->transform(), PrimitiveShape::Capsule, mat, {0.0f, -length * 0.5f, 0.0f},
       {width, length * 0.5f, width});
  return p;
}

// What ClothPiece hands back: pointers to objects already in the scene tree. The legs stay empty
// for kinds without trouser legs, and otherwise hold the left one first, an order Build relies on.
struct Built {
  engine::GameObject* piece;
  std::vector<engine::Transform*> legs;  // trouser legs that swing with the body's
};

// The piece of `kind` on the body, hidden; in the kind's colour until a bought cloth lends it
// its own look.
Built ClothPiece(C kind, engine::Transform* figure, const Body& b) {
  const std::string name(EnumName(kind));
  auto mat = Mat("Cloth" + name, parts::ClothColor(kind));
  engine::GameObject* piece = Marker("Cloth" + name, figure, glm::vec3(0.0f));
  engine::Transform* t = &piece->transform();
  Built built{piece, {}};
  // The same centre as the torso in BuildFigure (1.23 at h = 1), with a half height of 0.41
  // against the torso's 0.39. Change the torso there and these two lines have to follow.
  const float torsoY = (b.Hip() + b.Shoulder()) * 0.5f + 0.02f * b.h;
  const float torsoHalf = (b.Shoulder() - b.Hip()) * 0.5f + 0.1f * b.h;
  // Every width and depth passed here exceeds the torso's 0.52 by 0.32; a smaller one would let
  // the body show through the cloth.
  auto shell = [&](float width, float depth, float half) {
    Part("Shell", t, PrimitiveShape::Capsule, mat, {0.0f, torsoY, 0.0f}, {width, half, depth});
  };
  auto trouserLegs = [&](float width, float length) {
    for (const float side : {-1.0f, 1.0f}) {
      // Pivots match the body's own legs (0.13 to each side, at hip height), so both turn about
      // the same point and the cloth stays round the leg.
      engine::GameObject* leg =
          Limb(side < 0 ? "LegL" : "LegR", t, {0.13f * side, b.Hip(), 0.0f}, length, width, mat);
      built.legs.push_back(&leg->transform());
    }
  };
  switch (kind) {
    case C::Tshirt:
      shell(0.58f, 0.38f, torsoHalf);
      break;
    case C::Tank:
      shell(0.54f, 0.36f, torsoHalf * 0.92f);
      break;
    case C::Hoodie:
      shell(0.62f, 0.42f, torsoHalf * 1.04f);
      Part("Hood", t, PrimitiveShape::Sphere, mat, {0.0f, b.Shoulder() + 0.12f * b.h, -0.14f},
           glm::vec3(0.34f));
      break;
    case C::Bodysuit:
      shell(0.56f, 0.37f, torsoHalf * 1.08f);
      Part("Seat", t, PrimitiveShape::Box, mat, {0.0f, b.Hip(), 0.0f}, {0.46f, 0.2f * b.h, 0.34f});
      break;
    case C::Bra:
    case C::Bikini:
      Part("Band", t, PrimitiveShape::Cylinder, mat, {0.0f, b.Shoulder() - 0.2f * b.h, 0.0f},
           {0.56f, 0.08f * b.h, 0.38f});
      // Both kinds share the band; only the bikini adds the lower part.
      if (kind == C::Bikini)
        Part("Bottom", t, PrimitiveShape::Box, mat, {0.0f, b.Hip() + 0.02f, 0.0f},
             {0.46f, 0.14f * b.h, 0.34f});
      break;
    case C::Dress:
      // At h = 1 the cone reaches from 0.40 to 1.30, and its tip disappears inside the shell,
      // which starts at about 0.86.
      Part("Skirt", t, PrimitiveShape::Cone, mat, {0.0f, b.Hip() - 0.05f * b.h, 0.0f},
           {0.78f, 0.9f * b.h, 0.6f});
      shell(0.56f, 0.37f, torsoHalf * 0.9f);
      break;
    case C::Skirt:
      Part("Skirt", t, PrimitiveShape::Cylinder, mat, {0.0f, b.Hip() - 0.08f * b.h, 0.0f},
           {0.62f, 0.16f * b.h, 0.44f});
      break;
    case C::Short:
    case C::Panties:
      Part("Seat", t, PrimitiveShape::Box, mat, {0.0f, b.Hip() - 0.04f * b.h, 0.0f},
           {0.48f, (kind == C::Short ? 0.3f : 0.16f) * b.h, 0.34f});
      break;
    case C::Pant:
      trouserLegs(0.23f, 0.86f * b.h);
      Part("Waist", t, PrimitiveShape::Box, mat, {0.0f, b.Hip(), 0.0f},
           {0.48f, 0.14f * b.h, 0.34f});
      break;
    case C::Stocking:
      trouserLegs(0.21f, 0.7f * b.h);
      break;
    case C::Hat:
      // These offsets are plain metres, not scaled by h, because the head is a sphere of 0.3 at
      // every height.
      Part("Crown", t, PrimitiveShape::Cylinder, mat, {0.0f, b.Head() + 0.17f, 0.0f},
           {0.3f, 0.08f, 0.3f});
      Part("Brim", t, PrimitiveShape::Cylinder, mat, {0.0f, b.Head() + 0.1f, 0.0f},
           {0.46f, 0.012f, 0.46f});
      break;
    case C::Tie:
      Part("Tie", t, PrimitiveShape::Box, mat, {0.0f, b.Shoulder() - 0.22f * b.h, 0.19f},
           {0.07f, 0.36f * b.h, 0.02f});
      break;
    case C::Bag:
      Part("Bag", t, PrimitiveShape::Box, mat, {0.36f, b.Hip() + 0.05f, 0.02f},
           {0.1f, 0.3f, 0.34f});
      break;
    case C::Scarf:
      Part("Scarf", t, PrimitiveShape::Cylinder, mat, {0.0f, b.Shoulder() + 0.06f * b.h, 0.0f},
           {0.32f, 0.05f * b.h, 0.32f});
      break;
    default:
      shell(0.58f, 0.38f, torsoHalf);
      break;
  }
  // Build makes all the pieces for each customer, so they must start hidden or the garments would
  // be worn on top of each other.
  piece->SetActive(false);
  return built;
}

// A kind missing here gets no piece and no entry in the customer's clothList, even if ClothPiece
// has a case for it.
constexpr C kWearable[] = {
    C::Tshirt, C::Pant,    C::Dress,    C::Short,    C::Tank, C::Skirt, C::Bikini, C::Hoodie,
    C::Bra,    C::Panties, C::Stocking, C::Bodysuit, C::Hat,  C::Tie,   C::Bag,    C::Scarf,
};

}  // namespace

// Creates the root at the feet and hangs the body under "Figure", so the walk cycle can bob that
// node without moving the root. The returned pointers refer to objects in the scene tree under the
// root.
CustomerPrefab::Figure CustomerPrefab::BuildFigure(const std::string& name,
                                                   engine::Transform* parent, const Look& look) {
  const Body b{look.height};
  const auto skin = Mat(name + "Skin", look.skin);
  const auto top = Mat(name + "Top", look.top);
  const auto bottom = Mat(name + "Bottom", look.bottom);
  const auto hair = Mat(name + "Hair", look.hair);

  Figure out;
  out.root = engine::GameObject::Create(name, parent);
  engine::Transform* r = &out.root->transform();
  engine::GameObject* figure = Marker("Figure", r, glm::vec3(0.0f));
  engine::Transform* f = &figure->transform();
  out.body = f;
  out.hip = b.Hip();
  out.shoulder = b.Shoulder();
  out.head = b.Head();

  auto* walk = out.root->AddComponent<engine::WalkCycle>();
  out.walk = walk;
  walk->body = f;
  walk->bobHeight = 0.05f * b.h;
  const float pi = std::numbers::pi_v<float>;
  // Hip at 0.9 and length 0.88 leave the foot 0.02 above the floor at h = 1.
  engine::GameObject* legL = Limb("LegL", f, {-0.13f, b.Hip(), 0.0f}, 0.88f * b.h, 0.19f, bottom);
  engine::GameObject* legR = Limb("LegR", f, {0.13f, b.Hip(), 0.0f}, 0.88f * b.h, 0.19f, bottom);
  // Each entry is a pivot, a phase and a swing. The legs are pi apart, half a cycle, so one goes
  // forward as the other goes back.
  walk->limbs.push_back({&legL->transform(), 0.0f, 32.0f});
  walk->limbs.push_back({&legR->transform(), pi, 32.0f});
  const float torsoY = (b.Hip() + b.Shoulder()) * 0.5f + 0.02f * b.h;
  Part("Torso", f, PrimitiveShape::Capsule, top, {0.0f, torsoY, 0.0f},
       {0.52f, (b.Shoulder() - b.Hip()) * 0.5f + 0.08f * b.h, 0.32f});
  Part("Neck", f, PrimitiveShape::Cylinder, skin, {0.0f, b.Shoulder() + 0.06f * b.h, 0.0f},
       {0.14f, 0.06f * b.h, 0.14f});
  Part("Head", f, PrimitiveShape::Sphere, skin, {0.0f, b.Head(), 0.0f}, glm::vec3(0.3f));
  Part("Hair", f, PrimitiveShape::Sphere, hair, {0.0f, b.Head() + 0.05f, -0.03f},
       {0.31f, 0.24f, 0.31f});
  // Sleeves in the top's colour when asked (a jacket), else bare arms.
  const auto& arm = look.sleeves ? top : skin;
  engine::GameObject* armL = Limb("ArmL", f, {-0.33f, b.Shoulder(), 0.0f}, 0.62f * b.h, 0.13f, arm);
  engine::GameObject* armR = Limb("ArmR", f, {0.33f, b.Shoulder(), 0.0f}, 0.62f * b.h, 0.13f, arm);
  // Arms swing against the legs on their side.
  walk->limbs.push_back({&armL->transform(), pi, 24.0f});
  walk->limbs.push_back({&armR->transform(), 0.0f, 24.0f});
  out.armL = &armL->transform();
  out.armR = &armR->transform();
  // A child of the arm's pivot, one arm length down, so the point swings with the arm.
  out.hand = &Marker("Hand", &armR->transform(), {0.0f, -0.62f * b.h, 0.06f})->transform();
  return out;
}

engine::GameObject* CustomerPrefab::Build(engine::Transform* parent, int variant) {
  // The sign is dropped before the modulo arithmetic, as a negative index would fall outside the
  // palettes: -3 looks the same as 3.
  const auto v = static_cast<std::size_t>(variant < 0 ? -variant : variant);
  Look look;
  // Five heights from 0.9 to 1.1 in mixed order: variants 0 to 4 give 0.90, 1.05, 0.95, 1.10 and
  // 1.00.
  look.height = 0.9f + 0.05f * static_cast<float>((v * 3) % 5);
  look.skin = kSkins[v % kSkins.size()];
  look.top = kTops[(v * 5 + 1) % kTops.size()];
  look.bottom = kBottoms[(v * 2 + 3) % kBottoms.size()];
  // Skin, height and trousers repeat every 5 variants, tops every 6 and hair every 4, so a whole
  // look returns only after 60, beyond the default 40 copies.
  look.hair = kHair[(v * 7) % kHair.size()];
  const Body b{look.height};
  const Figure figure = BuildFigure("Customer", parent, look);
  engine::GameObject* root = figure.root;
  root->SetTag("Customer");
  engine::Transform* f = figure.body;
  engine::WalkCycle* walk = figure.walk;
  const float pi = std::numbers::pi_v<float>;

  auto* cloth = root->AddComponent<CustomerCloth>();
  for (const C kind : kWearable) {
    Built piece = ClothPiece(kind, f, b);
    cloth->clothList.push_back({piece.piece, kind});
    // Index 0 is the left leg. Phase and swing repeat those of the body's legs in BuildFigure; any
    // difference would make the legs poke out of the trousers while walking.
    for (std::size_t i = 0; i < piece.legs.size(); ++i)
      walk->limbs.push_back({piece.legs[i], i == 0 ? 0.0f : pi, 32.0f});
  }

  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = kRadius;
  agent->speed = kSpeed;
  agent->acceleration = 10.0f;
  agent->angularSpeed = 540.0f;
  // Steer round the people standing in line instead of pushing through them.
  agent->obstacleAvoidance = engine::AvoidanceQuality::Low;
  root->AddComponent<engine::Animator>();
  root->AddComponent<CustomerNavmesh>();
  auto* money = root->AddComponent<CustomerMoney>();
  money->moneyThrowPoint = figure.hand;
  root->AddComponent<Customer>();
  return root;
}

// Appends one pool entry. The variant counter sits behind a shared pointer, so copies of the
// function keep counting together instead of each starting again at 0 and repeating the same
// people.
void CustomerPrefab::AddPool(std::vector<PoolManager::ObjectPool>& pools, int copies) {
  PoolManager::ObjectPool pool;
  pool.poolType = Pools::Types::Customer;
  pool.maximumInstances = copies;
  // Each copy a different person: the pool makes them one after another.
  pool.copyTemplate = [next = std::make_shared<int>(0)](engine::Transform* parent) {
    return Build(parent, (*next)++);
  };
  pools.push_back(std::move(pool));
}

}  // namespace game
