// The pieces prefab builders are made of: the root placed on the floor, visual parts,
// static solids and triggers, world texts, and the floor's colours.
//
// Conventions every builder keeps:
// - a kind's root carries its trigger and its tag ("Roller", "Sewing", "ClothBox" …), as the
//   floor objects look up "their own" collider and tag; solid bodies sit on child objects
//   as static colliders, so the navmesh is baked around them;
// - only leaf parts are scaled, so children of a root keep metre units;
// - materials are made per build (game code may recolour one object's material).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/core/Enums.h"
#include "game/prefabs/PrefabLibrary.h"

namespace engine {
class BoxCollider;
class CircleCollider;
class GameObject;
class Transform;
class WorldText;
}  // namespace engine

namespace game {
class FieldReader;
class Upgrade;
}  // namespace game

namespace game::parts {

// The required "objectName" of a kind whose names run from `first` to `last` (Roller1 …
// Roller20); a name of another kind is an error naming the range.
Enums::ObjectName ReadObjectName(FieldReader& fields, Enums::ObjectName first,
                                 Enums::ObjectName last);

// The floor's colours (sRGB). Kinds are told apart by colour first: teal machines, wooden
// roller stands under their yarn colour, cream mannequins on dark pedestals, green money
// pads, violet ad pads, blue upgrade pads, cardboard boxes, a burgundy boss office.
namespace colors {
inline constexpr glm::vec4 kFloor{0.80f, 0.77f, 0.72f, 1.0f};
inline constexpr glm::vec4 kWall{0.93f, 0.90f, 0.85f, 1.0f};
inline constexpr glm::vec4 kObstacle{0.55f, 0.58f, 0.62f, 1.0f};
inline constexpr glm::vec4 kMachineBody{0.18f, 0.58f, 0.70f, 1.0f};
inline constexpr glm::vec4 kMachineHead{0.95f, 0.95f, 0.97f, 1.0f};
inline constexpr glm::vec4 kMachineDark{0.20f, 0.22f, 0.27f, 1.0f};
inline constexpr glm::vec4 kWood{0.60f, 0.45f, 0.31f, 1.0f};
inline constexpr glm::vec4 kCardboard{0.80f, 0.62f, 0.40f, 1.0f};
inline constexpr glm::vec4 kPedestal{0.28f, 0.28f, 0.34f, 1.0f};
inline constexpr glm::vec4 kMannequin{0.96f, 0.91f, 0.83f, 1.0f};
inline constexpr glm::vec4 kMoney{0.33f, 0.74f, 0.30f, 1.0f};
inline constexpr glm::vec4 kUnlockPad{0.28f, 0.86f, 0.45f, 0.55f};
inline constexpr glm::vec4 kRewardedPad{0.62f, 0.42f, 0.98f, 0.55f};
inline constexpr glm::vec4 kUpgradePad{0.25f, 0.58f, 1.00f, 0.50f};
inline constexpr glm::vec4 kGold{1.00f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kRug{0.55f, 0.20f, 0.26f, 1.0f};
inline constexpr glm::vec4 kGate{0.25f, 0.90f, 0.50f, 1.0f};
inline constexpr glm::vec4 kQueueMark{0.20f, 0.22f, 0.28f, 0.22f};
inline constexpr glm::vec4 kRopeBoundary{0.95f, 0.32f, 0.22f, 0.45f};
}  // namespace colors

// The look of a yarn colour (rollers, ropes, clothes sewn from them).
glm::vec4 RopeColor(Pools::RopeColorType type);
// The look of a garment kind on a mannequin.
glm::vec4 ClothColor(Enums::ClothType type);

engine::MaterialPtr Mat(const std::string& name, glm::vec4 color, float emission = 0.0f);

// The root of a placed prefab: at its floor position and yaw (world, or the parent's frame
// for a child prefab), under `parent`.
engine::GameObject* Root(const Placed& placed, engine::Transform* parent);
// An empty child at a local position (markers: yarn points, the office point …).
engine::GameObject* Marker(const std::string& name, engine::Transform* parent, glm::vec3 local);
// A drawn shape: a child at `local` with its own scale (the shape's size, see PrimitiveMesh:
// a Box of scale s is s big, a Cylinder of scale (d, h/2, d) is d wide and h tall).
engine::GameObject* Part(const std::string& name, engine::Transform* parent,
                         engine::PrimitiveShape shape, const engine::MaterialPtr& material,
                         glm::vec3 local, glm::vec3 scale, float yaw = 0.0f);
// A static solid on a drawn part, in the part's own (scaled) frame: SolidBox(*box) fills a
// Box part, SolidCircle(*cylinder) a Cylinder part (radius 0.5, height 2 before scaling).
engine::BoxCollider* SolidBox(engine::GameObject& object, glm::vec3 size = glm::vec3(1.0f),
                              glm::vec3 center = glm::vec3(0.0f));
engine::CircleCollider* SolidCircle(engine::GameObject& object, float radius = 0.5f,
                                    float height = 2.0f);
// A trigger footprint on a root standing on the floor (its tag is the object's).
engine::BoxCollider* TriggerBox(engine::GameObject& object, glm::vec2 size, float height = 1.0f,
                                glm::vec2 center = glm::vec2(0.0f));
engine::CircleCollider* TriggerCircle(engine::GameObject& object, float radius,
                                      float height = 1.0f);
// Text in the world over something (prices, counters).
engine::WorldText* Label(const std::string& name, engine::Transform* parent, glm::vec3 local,
                         const std::string& text, float fontSize = 0.6f,
                         glm::vec4 color = glm::vec4(1.0f));
// A flat square on the floor (pads, rugs, marks), drawn without casting shadows.
engine::GameObject* FloorPatch(const std::string& name, engine::Transform* parent, glm::vec2 local,
                               glm::vec2 size, const engine::MaterialPtr& material,
                               float lift = 0.02f);

// The upgrade of that kind in the set of `level`, or null (a set without it is a content
// fault its owner reads as level 0).
std::shared_ptr<Upgrade> LevelUpgrade(int level, UpgradeType type);

}  // namespace game::parts
