/*
 * Builds the garments that lie flat in the shop and the pools they come from. AddPools walks the
 * kind table and registers a copy function per kind; each copy is made by Build, which sets up the
 * ClothController, the mesh under "MainCloth" and a hidden brand badge. BuildShape makes the
 * outline alone, by handing a Shaper to Outline, which lays the pieces for the kind. The two
 * lookups translate between cloth and pool types through the same table.
 */
#include "game/prefabs/GarmentPrefab.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/prefabs/PrefabParts.h"
#include "game/production/ClothController.h"

namespace game {

namespace {

using Shape = engine::PrimitiveShape;

// Pairs a garment with its pool. The table of these drives both lookups and AddPools, so a new
// kind needs a row there as well as a case in Outline.
struct GarmentKind {
  Enums::ClothType cloth;
  Pools::Types pool;
};

// The garment pools, by name: there is no arithmetic between the two enumerations.
constexpr GarmentKind kKinds[] = {
    {Enums::ClothType::Tshirt, Pools::Types::Tshirt},
    {Enums::ClothType::Pant, Pools::Types::Pant},
    {Enums::ClothType::Dress, Pools::Types::Dress},
    {Enums::ClothType::Short, Pools::Types::Short},
    {Enums::ClothType::Tank, Pools::Types::Tank},
    {Enums::ClothType::Skirt, Pools::Types::Skirt},
    {Enums::ClothType::Bikini, Pools::Types::Bikini},
    {Enums::ClothType::Hoodie, Pools::Types::Hoodie},
    {Enums::ClothType::Bra, Pools::Types::Bra},
    {Enums::ClothType::Panties, Pools::Types::Panties},
    {Enums::ClothType::Stocking, Pools::Types::Stocking},
    {Enums::ClothType::Bodysuit, Pools::Types::Bodysuit},
    {Enums::ClothType::Hat, Pools::Types::Hat},
    {Enums::ClothType::Tie, Pools::Types::Tie},
    {Enums::ClothType::Bag, Pools::Types::Bag},
    {Enums::ClothType::Scarf, Pools::Types::Scarf},
};

// Fabric thickness; flat pieces lie on the garment's origin plane.
constexpr float kT = 0.05f;
// Centre height of a flat piece: half the thickness, so its underside rests on the origin plane.
constexpr float kY = kT * 0.5f;
// A flattened cone is a triangle in the x-z plane: its tip points along +z (or −z).
constexpr glm::vec3 kTipForward{90.0f, 0.0f, 0.0f};
// Turned the other way about x, for pieces that narrow towards the hem.
constexpr glm::vec3 kTipBack{-90.0f, 0.0f, 0.0f};

// Lays primitives in garment coordinates (x across, z towards the neck, y up) and turns metres
// into mesh scales. All pieces share one material, so changing that material recolours the entire
// garment.
class Shaper {
 public:
  Shaper(engine::Transform* parent, engine::MaterialPtr mat) : _parent(parent), _mat(mat) {}

  // A flat piece `w` wide (x) and `l` long (z) at (x, z), turned by `yaw`.
  void Flat(float x, float z, float w, float l, float yaw = 0.0f) {
    Piece(Shape::Box, {x, kY, z}, {w, kT, l}, {0.0f, yaw, 0.0f});
  }
  // A flat triangle `w` wide at its base and `l` long, its tip forward (+z) or back.
  void Triangle(float x, float z, float w, float l, bool tipForward, float yaw = 0.0f) {
    // Scale applies before the turn: the cone's height becomes the length along z, and its
    // squashed local z becomes the fabric's thickness.
    glm::vec3 euler = tipForward ? kTipForward : kTipBack;
    euler.y = yaw;
    Piece(Shape::Cone, {x, kY, z}, {w, l, kT}, euler);
  }
  // A flattened round piece (cups, hoods, knots).
  void Round(float x, float z, float w, float l, float height = kT) {
    Piece(Shape::Sphere, {x, height * 0.5f, z}, {w, height, l}, glm::vec3(0.0f));
  }
  // An upright disc or drum `d` across and `h` tall, its base at `y`.
  void Drum(float y, float d, float h) {
    // The cylinder mesh is two units tall, so h is halved for the scale; y + h / 2 keeps the base
    // at y.
    Piece(Shape::Cylinder, {0.0f, y + h * 0.5f, 0.0f}, {d, h * 0.5f, d}, glm::vec3(0.0f));
  }
  void Block(glm::vec3 at, glm::vec3 size) { Piece(Shape::Box, at, size, glm::vec3(0.0f)); }

 private:
  void Piece(Shape shape, glm::vec3 at, glm::vec3 scale, glm::vec3 euler) {
    // The number keeps names apart within one Shaper; another Shaper on the same parent starts
    // again at Piece0.
    engine::GameObject* part =
        parts::Part("Piece" + std::to_string(_count++), _parent, shape, _mat, at, scale);
    if (euler != glm::vec3(0.0f)) part->transform().SetLocalEulerAngles(euler);
  }

  engine::Transform* _parent;
  engine::MaterialPtr _mat;
  int _count = 0;
};

// The recognisable outline of each kind, about 0.6 × 0.8 m, neck or waist towards +z.
void Outline(Enums::ClothType type, Shaper& s) {
  using C = Enums::ClothType;
  // Left and right pieces mirror each other by flipping both x and yaw. There is no default, so a
  // kind without a case gets no pieces at all.
  switch (type) {
    case C::Tshirt:
      s.Flat(0.0f, 0.0f, 0.56f, 0.70f);
      // The positive yaw on the +x side swings the sleeve's outer end back towards the hem, about
      // 0.07 at 30 degrees.
      s.Flat(0.36f, 0.22f, 0.28f, 0.22f, 30.0f);
      s.Flat(-0.36f, 0.22f, 0.28f, 0.22f, -30.0f);
      break;
    case C::Pant:
      s.Flat(0.0f, 0.38f, 0.56f, 0.10f);
      s.Flat(0.15f, -0.05f, 0.24f, 0.80f, -4.0f);
      s.Flat(-0.15f, -0.05f, 0.24f, 0.80f, 4.0f);
      break;
    case C::Dress:
      s.Flat(0.0f, 0.28f, 0.40f, 0.34f);
      // Spans z from -0.48 to 0.24. The tip hides under the bodice, which starts at 0.11, so only
      // the widening part shows as a skirt.
      s.Triangle(0.0f, -0.12f, 0.80f, 0.72f, true);
      s.Flat(0.14f, 0.51f, 0.05f, 0.14f);
      s.Flat(-0.14f, 0.51f, 0.05f, 0.14f);
      break;
    case C::Short:
      s.Flat(0.0f, 0.20f, 0.56f, 0.10f);
      s.Flat(0.145f, -0.02f, 0.27f, 0.36f, -8.0f);
      s.Flat(-0.145f, -0.02f, 0.27f, 0.36f, 8.0f);
      break;
    case C::Tank:
      s.Flat(0.0f, 0.0f, 0.50f, 0.66f);
      s.Flat(0.17f, 0.40f, 0.07f, 0.16f);
      s.Flat(-0.17f, 0.40f, 0.07f, 0.16f);
      break;
    case C::Skirt:
      s.Flat(0.0f, 0.28f, 0.44f, 0.09f);
      s.Triangle(0.0f, -0.02f, 0.84f, 0.62f, true);
      break;
    case C::Bikini:
      s.Triangle(0.14f, 0.22f, 0.22f, 0.20f, true);
      s.Triangle(-0.14f, 0.22f, 0.22f, 0.20f, true);
      s.Flat(0.0f, 0.13f, 0.60f, 0.03f);
      s.Triangle(0.0f, -0.24f, 0.36f, 0.26f, false);
      s.Flat(0.0f, -0.10f, 0.42f, 0.05f);
      break;
    case C::Hoodie:
      s.Flat(0.0f, 0.0f, 0.58f, 0.70f);
      s.Flat(0.40f, 0.02f, 0.20f, 0.58f, 18.0f);
      s.Flat(-0.40f, 0.02f, 0.20f, 0.58f, -18.0f);
      s.Round(0.0f, 0.42f, 0.34f, 0.26f);
      // The pocket lies on top of the fabric, from 0.05 to 0.06; any lower and it would sink into
      // the body piece.
      s.Block({0.0f, kT + 0.005f, -0.20f}, {0.30f, 0.01f, 0.14f});
      break;
    case C::Bra:
      s.Round(0.14f, 0.0f, 0.24f, 0.22f, kT * 1.6f);
      s.Round(-0.14f, 0.0f, 0.24f, 0.22f, kT * 1.6f);
      s.Flat(0.0f, -0.08f, 0.64f, 0.05f);
      s.Flat(0.14f, 0.16f, 0.04f, 0.20f);
      s.Flat(-0.14f, 0.16f, 0.04f, 0.20f);
      break;
    case C::Panties:
      s.Triangle(0.0f, -0.04f, 0.44f, 0.36f, false);
      s.Flat(0.0f, 0.17f, 0.46f, 0.07f);
      break;
    case C::Stocking:
      s.Flat(0.0f, 0.46f, 0.19f, 0.06f);
      s.Flat(0.0f, 0.08f, 0.16f, 0.78f);
      s.Flat(0.06f, -0.34f, 0.14f, 0.24f, 60.0f);
      break;
    case C::Bodysuit:
      s.Flat(0.0f, 0.12f, 0.48f, 0.50f);
      s.Triangle(0.0f, -0.28f, 0.48f, 0.30f, false);
      s.Flat(0.15f, 0.43f, 0.06f, 0.14f);
      s.Flat(-0.15f, 0.43f, 0.06f, 0.14f);
      break;
    case C::Hat:
      s.Drum(0.0f, 0.72f, 0.03f);
      s.Drum(0.03f, 0.40f, 0.26f);
      // A band round the foot of the crown, 0.01 wider across so that it stands out from it.
      s.Drum(0.03f, 0.41f, 0.06f);
      break;
    case C::Tie:
      s.Flat(0.0f, 0.36f, 0.10f, 0.09f);
      s.Flat(0.0f, 0.02f, 0.13f, 0.58f);
      s.Triangle(0.0f, -0.33f, 0.13f, 0.12f, false);
      break;
    case C::Bag:
      s.Block({0.0f, 0.07f, 0.0f}, {0.50f, 0.14f, 0.38f});
      // The flap rests on the bag's body, whose top is at 0.14.
      s.Block({0.0f, 0.15f, 0.11f}, {0.50f, 0.02f, 0.16f});
      s.Block({0.14f, 0.02f, 0.27f}, {0.04f, 0.04f, 0.18f});
      s.Block({-0.14f, 0.02f, 0.27f}, {0.04f, 0.04f, 0.18f});
      s.Block({0.0f, 0.02f, 0.36f}, {0.32f, 0.04f, 0.04f});
      break;
    case C::Scarf:
      s.Flat(-0.12f, 0.0f, 0.18f, 0.90f);
      s.Flat(0.12f, -0.15f, 0.18f, 0.56f, -10.0f);
      s.Round(0.0f, 0.36f, 0.24f, 0.16f, kT * 1.4f);
      break;
  }
}

}  // namespace

std::optional<Enums::ClothType> GarmentPrefab::ClothTypeOf(Pools::Types poolType) {
  // Pools that hold no garment, such as Customer, match no row and give an empty result.
  for (const GarmentKind& k : kKinds)
    if (k.pool == poolType) return k.cloth;
  return std::nullopt;
}

Pools::Types GarmentPrefab::PoolTypeOf(Enums::ClothType clothType) {
  for (const GarmentKind& k : kKinds)
    if (k.cloth == clothType) return k.pool;
  // A kind without a row falls back to the T-shirt pool, so the caller cannot tell from the result
  // that nothing matched.
  return Pools::Types::Tshirt;
}

// Makes one complete copy. The pool type is passed in and stored on the controller as given, not
// derived from the cloth type, so the caller must supply a matching pair, as AddPools does.
engine::GameObject* GarmentPrefab::Build(Enums::ClothType clothType, Pools::Types poolType,
                                         engine::Transform* parent) {
  const std::string name(EnumName(clothType));
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  // Outlines are drawn with the neck towards +z; the half turn points it to the parent's -z, and
  // the badge turns along with it.
  root->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto* cloth = root->AddComponent<ClothController>();
  cloth->clothType = clothType;
  cloth->poolType = poolType;
  cloth->initialTile = kInitialTile;
  cloth->endTile = kEndTile;
  cloth->initialAlpha = kNoLogo;
  // Gives the list its full length at once, with every point at zero.
  cloth->waypoints.assign(kWaypointCount, glm::vec3(0.0f));

  engine::GameObject* main = engine::GameObject::Create("MainCloth", &root->transform());
  main->AddComponent<engine::Animator>();
  cloth->mainCloth = main;
  // One material per copy: the machine colours each garment from its own ropes.
  engine::MaterialPtr mat = parts::Mat("Cloth" + name, parts::ClothColor(clothType));
  // Starts from the same tile value that the controller holds as initialTile.
  mat->SetFloat("_tile", kInitialTile);
  mat->SetFloat("_pattern_anim_speed", 0.0f);
  mat->SetTexture("_logo", kNoLogo);
  BuildShape(clothType, &main->transform(), mat);
  // The brand's badge beside the garment mesh (every part under it wears the garment's
  // material): a disc in the brand's colour with a dot of its accent.
  engine::GameObject* badge = parts::Marker("LogoBadge", &root->transform(), {0.0f, 0.06f, 0.0f});
  parts::Part("Disc", &badge->transform(), engine::PrimitiveShape::Cylinder,
              parts::Mat("LogoDisc", {1.0f, 1.0f, 1.0f, 1.0f}, 0.3f), glm::vec3(0.0f),
              {0.26f, 0.02f, 0.26f});
  // The disc is 0.04 thick, as a cylinder's y scale counts double. The dot is centred on its top
  // face, so its upper half shows, 0.02 high.
  parts::Part("Dot", &badge->transform(), engine::PrimitiveShape::Sphere,
              parts::Mat("LogoDot", {1.0f, 1.0f, 1.0f, 1.0f}, 0.3f), {0.0f, 0.02f, 0.0f},
              {0.12f, 0.04f, 0.12f});
  badge->SetActive(false);
  cloth->logoBadge = badge;
  return root;
}

// Adds only the pieces under the given parent, without controller, animator or badge, so a
// garment's outline can also be used without the rest.
void GarmentPrefab::BuildShape(Enums::ClothType clothType, engine::Transform* parent,
                               const engine::MaterialPtr& material) {
  Shaper shaper(parent, material);
  Outline(clothType, shaper);
}

void GarmentPrefab::AddPools(std::vector<PoolManager::ObjectPool>& pools, int copies) {
  for (const GarmentKind& k : kKinds) {
    PoolManager::ObjectPool pool;
    pool.poolType = k.pool;
    pool.maximumInstances = copies;
    // Captures the row by value, so each pool's function keeps its own cloth and pool type once
    // the loop has moved on.
    pool.copyTemplate = [k](engine::Transform* parent) { return Build(k.cloth, k.pool, parent); };
    pools.push_back(std::move(pool));
  }
}

}  // namespace game
