/*
 * Turns the live level into plain records a bot can plan on: where things stand, the floor areas
 * that trigger them, and what they hold or ask for. FloorArea answers the flat geometry questions,
 * in x and z alone. Refresh reads the components into the records and must run before they are
 * asked about; it calls LookUpObjects first when the player is another one or a looked-up object
 * is gone. From then on refs, raw pointers, records and area caches run in step, so index i means
 * the same object in each. AreaOf keeps the trigger areas between calls and works one out again
 * when its object or shape changed.
 */
#include "game/autoplay/FloorView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"
#include "game/balance/GameDataManager.h"
#include "game/boss/Boss.h"
#include "game/boss/BossClothBox.h"
#include "game/boss/BossNavmesh.h"
#include "game/core/EnumNames.h"
#include "game/flow/OpenNextLevelGate.h"
#include "game/level/TutorialManager.h"
#include "game/level/TutorialStep.h"
#include "game/offers/OfferVisitor.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerRopeController.h"
#include "game/player/PlayerStackController.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"
#include "game/ui/UIManager.h"
#include "game/unlocks/UnlockPlace.h"
#include "game/unlocks/UpgradableObjectUpgradeBox.h"

namespace game {

// ---- Floor areas ------------------------------------------------------------------------------

bool FloorArea::Contains(glm::vec3 point, float margin) const {
  // Height plays no part: d.y is not read. The edge itself counts as inside, and `margin` widens
  // the area by that many metres on each side.
  const glm::vec3 d = point - center;
  if (circle) return d.x * d.x + d.z * d.z <= (radius + margin) * (radius + margin);
  // Into the box's own frame (yaw turns forward +z towards +x).
  const float c = std::cos(yaw), s = std::sin(yaw);
  // The turn undoes the yaw. With yaw at 90 degrees c is 0 and s is 1, so a point 2 m towards +x
  // of the centre gets local z = 2: straight ahead of the box, to be measured against halfSize.z.
  const float x = c * d.x - s * d.z, z = s * d.x + c * d.z;
  return std::abs(x) <= halfSize.x + margin && std::abs(z) <= halfSize.z + margin;
}

// True when a sample on the stretch from `a` to `b` lies inside the area. Both ends are sampled,
// so a stretch that starts or ends inside counts as crossing.
bool FloorArea::Crosses(glm::vec3 a, glm::vec3 b) const {
  // Sampled every 10 cm: the areas the bot asks about are far wider than that.
  const float length = glm::distance(glm::vec3(a.x, 0, a.z), glm::vec3(b.x, 0, b.z));
  // At least one step, so that a stretch of no length does not divide by zero below. The count is
  // rounded down, which makes the real spacing a little wider: 0.25 m gives 2 steps of 12.5 cm.
  const int steps = std::max(1, static_cast<int>(length / 0.1f));
  for (int i = 0; i <= steps; ++i)
    if (Contains(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return true;
  return false;
}

// The unit direction on the floor that leads out of the area from `point`. The result's y is the
// world's z, as it is for `d`.
glm::vec2 FloorArea::WayOut(glm::vec3 point) const {
  const glm::vec2 d(point.x - center.x, point.z - center.z);
  // At the very centre no direction is nearer than another and normalizing a zero vector would
  // give NaN, so a fixed one is used.
  if (circle) return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0.0f, -1.0f);
  // The nearest face of the box, in its own frame, turned back to the floor's.
  const float c = std::cos(yaw), s = std::sin(yaw);
  // The same turn as in Contains, with d.y standing for the floor's z.
  const float x = c * d.x - s * d.y, z = s * d.x + c * d.y;
  // Compares what is left to the side face and to the front or back face. With half sizes 2 and 1
  // and the point at local (1.5, 0.2), 0.5 is less than 0.8, so the way is (1, 0). On a tie the z
  // face is taken.
  const glm::vec2 local = (halfSize.x - std::abs(x) < halfSize.z - std::abs(z))
                              ? glm::vec2(x >= 0.0f ? 1.0f : -1.0f, 0.0f)
                              : glm::vec2(0.0f, z >= 0.0f ? 1.0f : -1.0f);
  // The opposite turn to the one above: the sines change sign. Turning the same way twice would
  // point out of the wrong face at most yaws.
  return {c * local.x + s * local.y, -s * local.x + c * local.y};
}

namespace {

// The trigger of an object as a floor area (see FloorView::AreaOf); a point when it has none.
FloorArea TriggerArea(const engine::GameObject& object, int kind, glm::vec3 center, glm::vec3 size,
                      float radius) {
  // `kind` is the tag FirstTriggerShape gives: 1 for a box, 2 for a circle. With another value the
  // area stays at the object's position without a size.
  const engine::Transform& t = object.transform();
  FloorArea area;
  area.center = t.Position();
  const glm::vec3 forward = t.Forward();
  // This yaw fits the turn in FloorArea::Contains: a forward of +z gives 0, a forward of +x gives
  // 90 degrees.
  area.yaw = std::atan2(forward.x, forward.z);
  const glm::vec3 scale = t.LocalScale();
  if (kind == 1) {
    // The collider's centre is an offset in the object's own frame, so it has to go through the
    // transform; its height is dropped.
    area.center = t.TransformPoint({center.x, 0.0f, center.z});
    area.halfSize = glm::vec3(size.x * scale.x, 0.0f, size.z * scale.z) * 0.5f;
  } else if (kind == 2) {
    area.center = t.TransformPoint({center.x, 0.0f, center.z});
    area.circle = true;
    // A circle stays a circle under uneven scale: the larger of the two floor scales counts.
    area.radius = radius * std::max(scale.x, scale.z);
  }
  return area;
}

std::string NameOf(Enums::ObjectName name) {
  return std::string(EnumName(name));
}

// ---- Adapters: the one place that knows how each component shows what the bot reads --------

// Whether a customer stands (or walks) at the front of the model's line, to buy what it wears.
bool HasCustomerWaiting(const Model& model) {
  // The slot count is tested first because a line may have no slots, and then there is no slot 0
  // to ask.
  const CustomerLine* line = model.customerLine.Get();
  return line && line->SlotCount() > 0 && line->CustomerAt(0) != nullptr;
}

// An unlock pad is bought once what it holds (child 0) stands on the floor.
bool PadOpen(const UnlockPlace& pad) {
  // ActiveSelf reads the child's own switch, so the answer does not hang on whether the pad around
  // it is shown.
  const engine::Transform& t = pad.transform();
  return t.ChildCount() > 0 && t.GetChild(0)->gameObject().ActiveSelf();
}

// The pad's remaining price (0 also before the pad has read its price at start).
int PadCost(const UnlockPlace& pad) {
  return pad.GetCost();
}

bool PadCanTakeMoney(const UnlockPlace& pad) {
  return pad.CanGiveMoney();
}

bool PadHasReward(const UnlockPlace& pad) {
  return pad.HasReward();
}

// A rewarded pad asks for its video once per visit of the avatar.
bool PadAskedForAd(const UnlockPlace& pad) {
  return pad.ShowedAd();
}

// Where the running tutorial step points: the target under its arrow.
std::optional<glm::vec3> TutorialTarget(bool tutorialPassed) {
  // Each missing link ends in "no target": tutorial passed, no manager, an index outside the list,
  // a step that is gone or hidden, or a step without a target.
  if (tutorialPassed) return std::nullopt;
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return std::nullopt;
  const int index = tutorial->Index();
  if (index < 0 || index >= static_cast<int>(tutorial->tutorialList.size())) return std::nullopt;
  const engine::GameObject* step = tutorial->tutorialList[static_cast<std::size_t>(index)].Get();
  if (!step || !step->ActiveInHierarchy()) return std::nullopt;
  const TutorialStep* look = step->GetComponent<TutorialStep>();
  const engine::Transform* target = look ? look->target.Get() : nullptr;
  if (!target) return std::nullopt;
  return target->Position();
}

template <typename T>
std::vector<engine::ObjectRef<T>> RefsOf(const std::vector<T*>& items) {
  // Keeps the order of `items`, on which the shared indices rest.
  return {items.begin(), items.end()};
}

// Raw pointers in the order of the refs, with null in the place of an object that is gone, so
// indices still match. They do not notice a later destruction: Refresh has to check ObjectsGone
// before it follows them.
template <typename T>
std::vector<const T*> PtrsOf(const std::vector<engine::ObjectRef<T>>& refs) {
  std::vector<const T*> out;
  out.reserve(refs.size());
  for (const auto& r : refs) out.push_back(r.Get());
  return out;
}

// A solid collider's footprint.
std::optional<FloorArea> SolidArea(const engine::Collider& collider) {
  // Triggers let the avatar through, and a collider that is switched off blocks nothing, so
  // neither has a footprint here.
  if (collider.isTrigger || !collider.IsActiveAndEnabled()) return std::nullopt;
  const engine::Transform& t = collider.transform();
  FloorArea area;
  const glm::vec3 forward = t.Forward();
  area.yaw = std::atan2(forward.x, forward.z);
  const glm::vec3 scale = t.LocalScale();
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    area.center = t.TransformPoint({box->center.x, 0.0f, box->center.z});
    area.halfSize = glm::vec3(box->size.x * scale.x, 0.0f, box->size.z * scale.z) * 0.5f;
    return area;
  }
  if (const auto* c = dynamic_cast<const engine::CircleCollider*>(&collider)) {
    area.center = t.TransformPoint({c->center.x, 0.0f, c->center.z});
    area.circle = true;
    area.radius = c->radius * std::max(scale.x, scale.z);
    return area;
  }
  // Other collider shapes have no footprint here, and Solids leaves them out.
  return std::nullopt;
}

}  // namespace

// The first trigger collider that is a box or a circle.
FloorView::TriggerShape FloorView::FirstTriggerShape(const engine::GameObject& object,
                                                     CachedArea& cache, bool anyGone) {
  // Decides whether the kept collider list still fits the object. The id in the cache is still the
  // one from the last AreaOf call, which writes the new one after this returns; writing it earlier
  // would hide a change of object from both tests.
  bool gone = object.GetInstanceID() != cache.objectId ||
              object.Components().size() != cache.componentCount;
  // The component count stays equal when one collider goes and another comes, so the kept refs are
  // tested too, but only when something was destroyed since the last Refresh.
  if (anyGone)
    for (const CachedArea::Trigger& t : cache.colliders) gone = gone || !t.ref;
  if (gone) {
    cache.componentCount = object.Components().size();
    cache.colliders.clear();
    // Boxes and circles are kept whether or not they are triggers now, as `isTrigger` is read
    // afresh below and may be switched without a new list. Returning false keeps the search going
    // to the next collider.
    object.FindComponent<engine::Collider>([&](engine::Collider& collider) {
      if (engine::ComponentCast<engine::BoxCollider>(&collider))
        cache.colliders.push_back({&collider, &collider, 1});
      else if (engine::ComponentCast<engine::CircleCollider>(&collider))
        cache.colliders.push_back({&collider, &collider, 2});
      return false;
    });
  }
  // The first trigger in component order wins. Centre and size are read live, so a resized
  // collider shows up as a different shape in AreaOf.
  for (const CachedArea::Trigger& t : cache.colliders) {
    const engine::Collider* collider = t.collider;
    if (!collider->isTrigger) continue;
    if (t.kind == 1) {
      // The kind was settled when the list was built, so a static cast is enough here.
      const auto* box = static_cast<const engine::BoxCollider*>(collider);
      return {1, box->center, box->size, 0.0f};
    }
    const auto* c = static_cast<const engine::CircleCollider*>(collider);
    return {2, c->center, glm::vec3(0.0f), c->radius};
  }
  return {};
}

// The object's trigger area, worked out again only when the object, its transform's version or the
// trigger's shape differs from what the cache holds. The reference points into `cache`, so it
// lasts no longer than that; Refresh copies it into the records.
const FloorArea& FloorView::AreaOf(const engine::GameObject& object, CachedArea& cache,
                                   bool anyGone) {
  // Has to come before the cache's id is updated below, since FirstTriggerShape compares against
  // the old one.
  const TriggerShape shape = FirstTriggerShape(object, cache, anyGone);
  const std::uint64_t version = object.transform().Version();
  if (cache.objectId != object.GetInstanceID() || cache.version != version ||
      !(cache.shape == shape)) {
    cache.objectId = object.GetInstanceID();
    cache.version = version;
    cache.shape = shape;
    cache.area = TriggerArea(object, shape.kind, shape.center, shape.size, shape.radius);
  }
  return cache.area;
}

// Footprints of the rollers, machines and models that stand on the floor now, built anew on each
// call. Colliders of child objects count as well, so one machine may add several areas.
std::vector<FloorArea> FloorView::Solids() const {
  std::vector<FloorArea> out;
  const auto add = [&](engine::Component* c) {
    // The refs are used here rather than the raw pointers, so an object destroyed since the last
    // Refresh shows as null and is passed over. Hidden ones block nothing yet.
    if (!c || !c->gameObject().ActiveInHierarchy()) return;
    for (const engine::Collider* collider :
         c->gameObject().GetComponentsInChildren<engine::Collider>())
      if (auto area = SolidArea(*collider)) out.push_back(*area);
  };
  for (const auto& r : _rollerRefs) add(r.Get());
  for (const auto& m : _machineRefs) add(m.Get());
  for (const auto& m : _modelRefs) add(m.Get());
  return out;
}

// ---- Looking up and reading ------------------------------------------------------------------

bool FloorView::ObjectsGone() const {
  // Covers the lists whose raw pointers Refresh follows without a test. Visitors and the boss are
  // left out because Refresh tests their refs at each use; losing one does not call for a new
  // look-up.
  const auto gone = [](const auto& refs) {
    for (const auto& r : refs)
      if (!r) return true;
    return false;
  };
  return gone(_rollerRefs) || gone(_machineRefs) || gone(_modelRefs) || gone(_padRefs) ||
         gone(_boundaryRefs) || gone(_stationRefs) || gone(_bossBoxRefs);
}

// Finds the level's objects and sets up refs, pointers, records and caches of matching length.
// Records are blank afterwards but for index and name, so Refresh has to go on and fill them.
void FloorView::LookUpObjects() {
  // Locked objects are looked up too: they stand hidden behind their pads until bought.
  _rollerRefs = RefsOf(engine::FindObjectsOfType<RollerController>(true));
  _machineRefs = RefsOf(engine::FindObjectsOfType<SewingMachine>(true));
  _modelRefs = RefsOf(engine::FindObjectsOfType<game::Model>(true));
  _padRefs = RefsOf(engine::FindObjectsOfType<UnlockPlace>(true));
  _stationRefs = RefsOf(engine::FindObjectsOfType<UpgradableObjectUpgradeBox>(true));
  _bossBoxRefs = RefsOf(engine::FindObjectsOfType<BossClothBox>(true));
  const game::Boss* boss = game::Boss::Instance();
  // Without a boss the ref is null, and Refresh then reports none present.
  _bossRef = boss ? boss->BossNavmesh() : nullptr;
  // Visitors stand hidden at their spawners between visits.
  _visitorRefs = RefsOf(engine::FindObjectsOfType<OfferVisitor>(true));
  // This list is appended to rather than assigned, so the last level's entries have to go first.
  _boundaryRefs.clear();
  for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>(true))
    if (c->isTrigger && c->CompareTag("RopeBoundary")) _boundaryRefs.emplace_back(c);
  // Has to follow the ref lists above, from which the pointers are copied.
  _rollerPtrs = PtrsOf(_rollerRefs);
  _machinePtrs = PtrsOf(_machineRefs);
  _modelPtrs = PtrsOf(_modelRefs);
  _padPtrs = PtrsOf(_padRefs);
  _boundaryPtrs = PtrsOf(_boundaryRefs);
  _stationPtrs = PtrsOf(_stationRefs);
  _bossBoxPtrs = PtrsOf(_bossBoxRefs);

  // The records keep their place and their names from now on; Refresh writes the rest.
  _rollers.assign(_rollerRefs.size(), {});
  _machines.assign(_machineRefs.size(), {});
  _models.assign(_modelRefs.size(), {});
  _pads.assign(_padRefs.size(), {});
  for (std::size_t i = 0; i < _rollers.size(); ++i) {
    _rollers[i].index = static_cast<int>(i);
    _rollers[i].name = NameOf(_rollerRefs[i]->objectName);
  }
  for (std::size_t i = 0; i < _machines.size(); ++i) {
    _machines[i].index = static_cast<int>(i);
    _machines[i].name = NameOf(_machineRefs[i]->objectName);
  }
  for (std::size_t i = 0; i < _models.size(); ++i) {
    _models[i].index = static_cast<int>(i);
    _models[i].name = NameOf(_modelRefs[i]->objectName);
  }
  for (std::size_t i = 0; i < _pads.size(); ++i) {
    _pads[i].index = static_cast<int>(i);
    _pads[i].name = NameOf(_padRefs[i]->objectName);
  }
  // Blank caches, so that no area of an object that held the same index before is carried over.
  _rollerAreas.assign(_rollerRefs.size(), {});
  _machineAreas.assign(_machineRefs.size(), {});
  _machineBoxAreas.assign(_machineRefs.size(), {});
  _modelBoxAreas.assign(_modelRefs.size(), {});
  _modelPileAreas.assign(_modelRefs.size(), {});
  _padAreas.assign(_padRefs.size(), {});
  _boundaryAreas.assign(_boundaryRefs.size(), {});
  _stationAreas.assign(_stationRefs.size(), {});
  _bossBoxes.assign(_bossBoxRefs.size(), {});
  for (std::size_t i = 0; i < _bossBoxes.size(); ++i) _bossBoxes[i].index = static_cast<int>(i);
  _bossBoxAreas.assign(_bossBoxRefs.size(), {});
}

// Whether an open wish of some boss box is met by this garment. Where missions are coloured the
// colour lists must be equal element by element, so order and repeats count; otherwise `colors` is
// ignored.
bool FloorView::MissionWants(Pools::Types garment,
                             const std::vector<Pools::RopeColorType>& colors) const {
  for (const BossBox& box : _bossBoxes)
    if (box.Wants() && box.pool == garment && (!_missionsColored || box.wantedColors == colors))
      return true;
  return false;
}

// Matches a cloth in hand by its cloth type, where MissionWants goes by the pool type. It does not
// ask whether the box still wants more.
bool FloorView::BoxTakes(const BossBox& box, const Carried& cloth) const {
  return cloth.clothType == box.clothType &&
         (!_missionsColored || cloth.colors == box.wantedColors);
}

// Reads the whole floor anew. The order matters: look-up first, then the avatar, then rollers,
// then machines, as later steps write into records that earlier ones reset.
void FloorView::Refresh() {
  Player* player = Player::Instance();
  // True only after a Refresh that looked the objects up, so indices kept from before it no longer
  // hold.
  _levelChanged = false;
  // Nothing destroyed since the last Refresh: every object looked up still stands.
  _anyGone = engine::Object::Destructions() != _destructionsSeen;
  _destructionsSeen = engine::Object::Destructions();
  // The scan over the refs runs only if something was destroyed since last time. A player that
  // differs from the last one, including one that has gone, forces a look-up by itself.
  if (player != _player.Get() || (_anyGone && ObjectsGone())) {
    _player = player;
    LookUpObjects();
    _levelChanged = true;
  }

  const SaveManager* saves = SaveManager::Instance();
  // Without a save manager the money and level read as 0 and the tutorial as not passed, so a
  // tutorial target is still looked for.
  _money = saves ? saves->state.currentCurrencyAmount : 0;
  _levelCounter = saves ? saves->state.levelCounter : 0;
  _tutorialPassed = saves && saves->state.isTutorialPassed;
  _tutorialTarget = TutorialTarget(_tutorialPassed);
  const auto* navigation = engine::World::Current().FindSystem<engine::NavigationSystem>();
  _navMesh = navigation ? navigation->Mesh() : nullptr;
  const UIManager* ui = UIManager::Instance();
  _popupOpen = ui && ui->IsPopupOnTop();

  const PlayerRopeController* ropes = player ? player->PlayerRopeController() : nullptr;
  const RollerController* carried = ropes ? ropes->CarriedRoller() : nullptr;

  // Starts from defaults, so a missing or hidden avatar leaves nothing of the last frame behind.
  // The roller loop below fills in `carriedRoller`, so this cannot come after it.
  _avatar = {};
  if (player && player->gameObject().ActiveInHierarchy()) {
    _avatar.present = true;
    _avatar.at = player->transform().Position();
    if (const PlayerJoystickMovement* movement = player->PlayerJoystickMovement()) {
      _avatar.canMove = movement->canMove();
      _avatar.speed = movement->CurrentSpeed();
    }
    if (const PlayerStackController* stack = player->PlayerStackController()) {
      _avatar.stack = stack->StackCount();
      _avatar.capacity = stack->Capacity();
      // What the boss's boxes look at; only worth reading on a floor that has them.
      if (!_bossBoxRefs.empty())
        for (const auto& cloth : stack->StackedClothList())
          if (const ClothController* c = cloth.Get())
            _avatar.carried.push_back({c->clothType, c->ropeColorTypeList});
    }
    _avatar.takingRope = ropes && ropes->IsWaitingToTakeRope();
    _avatar.ropeReach = ropes ? ropes->maxDisToCarryRope : 0.0f;
  }

  _rollerLive.resize(_rollers.size());
  for (std::size_t i = 0; i < _rollers.size(); ++i) {
    // Followed without a null test: had a looked-up roller gone, ObjectsGone would have brought
    // about a new look-up above. The loops over the other pointer lists lean on the same rule.
    const RollerController* r = _rollerPtrs[i];
    _rollerLive[i] = r;
    Roller& out = _rollers[i];
    out.at = r->transform().Position();
    out.area = AreaOf(r->gameObject(), _rollerAreas[i], _anyGone);
    out.open = r->gameObject().ActiveInHierarchy();
    out.clip = r->Clip();
    out.canTakeRope = r->CanTakeRope();
    out.carried = r == carried;
    // Cleared for all rollers before the machine loop sets it for those in use; a roller pulled
    // out since last time thus reads as free again.
    out.plugged = false;
    out.refillValue = r->RefillValue();
    out.free = r->isFree;
    out.infinite = r->IsInfiniteRope();
    out.color = r->ropeColorType;
    if (out.carried) _avatar.carriedRoller = out.index;
  }

  for (std::size_t i = 0; i < _machines.size(); ++i) {
    const SewingMachine* m = _machinePtrs[i];
    Machine& out = _machines[i];
    out.at = m->transform().Position();
    out.area = AreaOf(m->gameObject(), _machineAreas[i], _anyGone);
    out.open = m->gameObject().ActiveInHierarchy();
    out.connectedRopes = m->ConnectedRopeCount();
    // A machine takes a rope into its first free open place: one place plus one per rope
    // level, never more than it has.
    const int places = std::min(static_cast<int>(m->ropeList.size()), m->RopeLevel() + 1);
    // With 3 places in the list, rope level 1 and 1 rope connected, min(3, 2) = 2 places are open
    // and 1 is free. The max keeps the count from going below zero.
    out.freePlaces = std::max(0, places - out.connectedRopes);
    out.working = m->IsWorking();
    out.garment = m->poolType;
    // The records outlive the frame, so the box fields are cleared first; a machine without a box
    // must not show an old one.
    out.boxAt = glm::vec3(0.0f);
    out.boxArea = {};
    out.boxCount = 0;
    if (const ClothBox* box = m->GetClothBox()) {
      out.boxAt = box->transform().Position();
      out.boxArea = AreaOf(box->gameObject(), _machineBoxAreas[i], _anyGone);
      out.boxCount = box->ClothCount();
    }
    out.ropeColors.clear();
    out.lastRoller = -1;
    for (const SewingMachine::Rope& place : m->ropeList) {
      if (!place.isActive) continue;
      // By address: the rollers were all read live above.
      const RollerController* plugged = place.rollerController.Get();
      for (std::size_t r = 0; r < _rollers.size(); ++r)
        if (_rollerLive[r] == plugged) {
          _rollers[r].plugged = true;
          out.ropeColors.push_back(_rollers[r].color);
          out.lastRoller = static_cast<int>(r);  // the last active place's rope comes off first
        }
    }
    // Sorted and freed of repeats, so the list does not depend on which place holds which rope:
    // colours B, A, A and A, B both end as A, B.
    std::sort(out.ropeColors.begin(), out.ropeColors.end());
    out.ropeColors.erase(std::unique(out.ropeColors.begin(), out.ropeColors.end()),
                         out.ropeColors.end());
  }

  for (std::size_t i = 0; i < _models.size(); ++i) {
    const game::Model* m = _modelPtrs[i];
    Model& out = _models[i];
    out.at = m->transform().Position();
    out.open = m->gameObject().ActiveInHierarchy();
    out.dressed = m->CanTakeCloth() || m->DressedCloth() != nullptr;
    out.hasCustomer = HasCustomerWaiting(*m);
    out.clothType = m->clothType;
    // Cleared first for the same reason as a machine's box; the pile's fields below follow suit.
    out.boxAt = glm::vec3(0.0f);
    out.boxArea = {};
    out.boxCount = 0;
    if (const ClothBox* box = m->GetClothBox()) {
      out.boxAt = box->transform().Position();
      out.boxArea = AreaOf(box->gameObject(), _modelBoxAreas[i], _anyGone);
      out.boxCount = box->ClothCount();
    }
    out.hasPile = false;
    out.pileAt = glm::vec3(0.0f);
    out.pileArea = {};
    out.moneyOnPile = 0;
    if (const MoneyBox* pile = m->moneyBox.Get()) {
      out.hasPile = true;
      out.pileAt = pile->transform().Position();
      out.pileArea = AreaOf(pile->gameObject(), _modelPileAreas[i], _anyGone);
      out.moneyOnPile = pile->MoneyOnPile();
    }
  }

  for (std::size_t i = 0; i < _pads.size(); ++i) {
    const UnlockPlace* p = _padPtrs[i];
    Pad& out = _pads[i];
    out.unlockType = p->unlockType;
    out.at = p->transform().Position();
    out.area = AreaOf(p->gameObject(), _padAreas[i], _anyGone);
    // `reachable` is about the pad itself being shown, `open` about what it holds having been
    // bought; the two are read apart.
    out.reachable = p->gameObject().ActiveInHierarchy();
    out.open = PadOpen(*p);
    out.rewarded = p->isRewarded;
    out.hasReward = PadHasReward(*p);
    out.adAsked = PadAskedForAd(*p);
    out.canTakeMoney = PadCanTakeMoney(*p);
    // An open pad has nothing left to pay, whatever price it still reports.
    out.cost = out.open ? 0 : PadCost(*p);
  }

  // Switched-off boundaries are left out, so places in this list differ from those in the refs.
  // The cache goes by the ref's index i and stays with its object.
  _ropeBoundaries.clear();
  for (std::size_t i = 0; i < _boundaryRefs.size(); ++i)
    if (const engine::Collider* c = _boundaryPtrs[i]; c->IsActiveAndEnabled())
      _ropeBoundaries.push_back(AreaOf(c->gameObject(), _boundaryAreas[i], _anyGone));

  _upgradeStations.clear();
  for (std::size_t i = 0; i < _stationRefs.size(); ++i)
    if (const UpgradableObjectUpgradeBox* st = _stationPtrs[i];
        st->gameObject().ActiveInHierarchy())
      _upgradeStations.push_back(AreaOf(st->gameObject(), _stationAreas[i], _anyGone));

  // Without game data missions count as uncoloured, and MissionWants and BoxTakes then go by the
  // garment alone.
  const GameDataManager* data = GameDataManager::instance();
  _missionsColored = data && data->IsBossMissionColored();
  for (std::size_t i = 0; i < _bossBoxes.size(); ++i) {
    const BossClothBox* b = _bossBoxPtrs[i];
    BossBox& out = _bossBoxes[i];
    out.id = b->id;
    out.at = b->transform().Position();
    out.area = AreaOf(b->gameObject(), _bossBoxAreas[i], _anyGone);
    // Hidden boxes keep their record, unlike hidden upgrade stations, so a box's index stays good
    // until the next look-up.
    out.open = b->gameObject().ActiveInHierarchy();
    out.setUp = b->IsSetUp();
    out.clothType = b->clothType;
    out.pool = b->clothTypePool;
    out.wantedColors = b->wantedColors;
    out.collected = b->CollectedMaterials();
    out.desired = b->desiredValue;
  }
  _boss = {};
  if (const BossNavmesh* boss = _bossRef.Get(); boss && boss->gameObject().ActiveInHierarchy()) {
    using S = BossNavmesh::Statue;
    _boss.present = true;
    _boss.at = boss->transform().Position();
    // Without a save manager the visit counts as not yet made, so a boss walking to the player is
    // reported as coming.
    _boss.comingForAvatar =
        boss->statue == S::MoveToPlayer && !(saves && saves->state.isBossVisitedPlayer);
    _boss.touring = boss->statue == S::TalkToPlayer || boss->statue == S::MoveToOffice;
  }

  // Built anew from refs that may be null, since a destroyed visitor does not set off a look-up.
  // Hidden ones are between visits and are left out.
  _visitors.clear();
  for (const auto& ref : _visitorRefs)
    if (const OfferVisitor* v = ref.Get(); v && v->gameObject().ActiveInHierarchy())
      _visitors.push_back({v->transform().Position(), v->IsReached()});

  _exitGate.reset();
  _exitGateArea.reset();
  // The gate is asked for on each Refresh instead of being kept from the look-up, so one that
  // appears later is seen. If there are several, the first in the registry counts.
  const auto& gates = engine::Registry<OpenNextLevelGate>::Current().Items();
  if (!gates.empty()) {
    _exitGate = gates.front()->transform().Position();
    // One cache serves whichever gate comes first; AreaOf sees a different gate by its id and
    // works the area out again.
    _exitGateArea = AreaOf(gates.front()->gameObject(), _gateArea, _anyGone);
  }
}

}  // namespace game
