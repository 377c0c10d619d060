#include "game/autoplay/FloorView.h"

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
#include "game/core/EnumNames.h"
#include "game/flow/OpenNextLevelGate.h"
#include "game/level/TutorialManager.h"
#include "game/level/TutorialStep.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerRopeController.h"
#include "game/player/PlayerStackController.h"
#include "game/production/ClothBox.h"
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
  const glm::vec3 d = point - center;
  if (circle) return d.x * d.x + d.z * d.z <= (radius + margin) * (radius + margin);
  // Into the box's own frame (yaw turns forward +z towards +x).
  const float c = std::cos(yaw), s = std::sin(yaw);
  const float x = c * d.x - s * d.z, z = s * d.x + c * d.z;
  return std::abs(x) <= halfSize.x + margin && std::abs(z) <= halfSize.z + margin;
}

bool FloorArea::Crosses(glm::vec3 a, glm::vec3 b) const {
  // Sampled every 10 cm: the areas the bot asks about are far wider than that.
  const float length = glm::distance(glm::vec3(a.x, 0, a.z), glm::vec3(b.x, 0, b.z));
  const int steps = std::max(1, static_cast<int>(length / 0.1f));
  for (int i = 0; i <= steps; ++i)
    if (Contains(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return true;
  return false;
}

glm::vec2 FloorArea::WayOut(glm::vec3 point) const {
  const glm::vec2 d(point.x - center.x, point.z - center.z);
  if (circle) return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0.0f, -1.0f);
  // The nearest face of the box, in its own frame, turned back to the floor's.
  const float c = std::cos(yaw), s = std::sin(yaw);
  const float x = c * d.x - s * d.y, z = s * d.x + c * d.y;
  const glm::vec2 local = (halfSize.x - std::abs(x) < halfSize.z - std::abs(z))
                              ? glm::vec2(x >= 0.0f ? 1.0f : -1.0f, 0.0f)
                              : glm::vec2(0.0f, z >= 0.0f ? 1.0f : -1.0f);
  return {c * local.x + s * local.y, -s * local.x + c * local.y};
}

namespace {

// The trigger of an object (its first trigger collider) as a floor area; a point when it has
// none.
FloorArea TriggerArea(const engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  FloorArea area;
  area.center = t.Position();
  const glm::vec3 forward = t.Forward();
  area.yaw = std::atan2(forward.x, forward.z);
  const glm::vec3 scale = t.LocalScale();
  for (engine::Collider* collider : object.GetComponents<engine::Collider>()) {
    if (!collider->isTrigger) continue;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
      area.center = t.TransformPoint({box->center.x, 0.0f, box->center.z});
      area.halfSize = glm::vec3(box->size.x * scale.x, 0.0f, box->size.z * scale.z) * 0.5f;
      return area;
    }
    if (const auto* c = dynamic_cast<const engine::CircleCollider*>(collider)) {
      area.center = t.TransformPoint({c->center.x, 0.0f, c->center.z});
      area.circle = true;
      area.radius = c->radius * std::max(scale.x, scale.z);
      return area;
    }
  }
  return area;
}

std::string NameOf(Enums::ObjectName name) {
  return std::string(EnumName(name));
}

// ---- Adapters: the one place that knows how each component shows what the bot reads --------

// Whether a customer stands (or walks) at the front of the model's line, to buy what it wears.
bool HasCustomerWaiting(const Model& model) {
  const CustomerLine* line = model.customerLine.Get();
  return line && line->SlotCount() > 0 && line->CustomerAt(0) != nullptr;
}

// An unlock pad is bought once what it holds (child 0) stands on the floor.
bool PadOpen(const UnlockPlace& pad) {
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
  return {items.begin(), items.end()};
}

// A solid collider's footprint.
std::optional<FloorArea> SolidArea(const engine::Collider& collider) {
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
  return std::nullopt;
}

}  // namespace

std::vector<FloorArea> FloorView::Solids() const {
  std::vector<FloorArea> out;
  const auto add = [&](engine::Component* c) {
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
  const auto gone = [](const auto& refs) {
    for (const auto& r : refs)
      if (!r) return true;
    return false;
  };
  return gone(_rollerRefs) || gone(_machineRefs) || gone(_modelRefs) || gone(_padRefs) ||
         gone(_boundaryRefs) || gone(_stationRefs);
}

void FloorView::LookUpObjects() {
  // Locked objects are looked up too: they stand hidden behind their pads until bought.
  _rollerRefs = RefsOf(engine::FindObjectsOfType<RollerController>(true));
  _machineRefs = RefsOf(engine::FindObjectsOfType<SewingMachine>(true));
  _modelRefs = RefsOf(engine::FindObjectsOfType<game::Model>(true));
  _padRefs = RefsOf(engine::FindObjectsOfType<UnlockPlace>(true));
  _stationRefs = RefsOf(engine::FindObjectsOfType<UpgradableObjectUpgradeBox>(true));
  _boundaryRefs.clear();
  for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>(true))
    if (c->isTrigger && c->CompareTag("RopeBoundary")) _boundaryRefs.emplace_back(c);
}

void FloorView::Refresh() {
  Player* player = Player::Instance();
  _levelChanged = false;
  if (player != _player.Get() || ObjectsGone()) {
    _player = player;
    LookUpObjects();
    _levelChanged = true;
  }

  const SaveManager* saves = SaveManager::Instance();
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
    }
    _avatar.takingRope = ropes && ropes->IsWaitingToTakeRope();
    _avatar.ropeReach = ropes ? ropes->maxDisToCarryRope : 0.0f;
  }

  _rollers.clear();
  for (const auto& ref : _rollerRefs) {
    const RollerController* r = ref.Get();
    Roller out;
    out.index = static_cast<int>(_rollers.size());
    out.name = NameOf(r->objectName);
    out.at = r->transform().Position();
    out.area = TriggerArea(r->gameObject());
    out.open = r->gameObject().ActiveInHierarchy();
    out.clip = r->Clip();
    out.canTakeRope = r->CanTakeRope();
    out.carried = r == carried;
    out.refillValue = r->RefillValue();
    out.free = r->isFree;
    out.infinite = r->IsInfiniteRope();
    if (out.carried) _avatar.carriedRoller = out.index;
    _rollers.push_back(out);
  }

  _machines.clear();
  for (const auto& ref : _machineRefs) {
    const SewingMachine* m = ref.Get();
    Machine out;
    out.index = static_cast<int>(_machines.size());
    out.name = NameOf(m->objectName);
    out.at = m->transform().Position();
    out.area = TriggerArea(m->gameObject());
    out.open = m->gameObject().ActiveInHierarchy();
    out.connectedRopes = m->ConnectedRopeCount();
    // A machine takes a rope into its first free open place: one place plus one per rope
    // level, never more than it has.
    const int places = std::min(static_cast<int>(m->ropeList.size()), m->RopeLevel() + 1);
    out.freePlaces = std::max(0, places - out.connectedRopes);
    out.working = m->IsWorking();
    out.garment = m->poolType;
    if (const ClothBox* box = m->GetClothBox()) {
      out.boxAt = box->transform().Position();
      out.boxArea = TriggerArea(box->gameObject());
      out.boxCount = box->ClothCount();
    }
    for (const SewingMachine::Rope& place : m->ropeList)
      if (place.isActive)
        for (Roller& roller : _rollers)
          if (_rollerRefs[static_cast<std::size_t>(roller.index)] == place.rollerController.Get())
            roller.plugged = true;
    _machines.push_back(out);
  }

  _models.clear();
  for (const auto& ref : _modelRefs) {
    const game::Model* m = ref.Get();
    Model out;
    out.index = static_cast<int>(_models.size());
    out.name = NameOf(m->objectName);
    out.at = m->transform().Position();
    out.open = m->gameObject().ActiveInHierarchy();
    out.dressed = m->CanTakeCloth() || m->DressedCloth() != nullptr;
    out.hasCustomer = HasCustomerWaiting(*m);
    out.clothType = m->clothType;
    if (const ClothBox* box = m->GetClothBox()) {
      out.boxAt = box->transform().Position();
      out.boxArea = TriggerArea(box->gameObject());
      out.boxCount = box->ClothCount();
    }
    if (const MoneyBox* pile = m->moneyBox.Get()) {
      out.hasPile = true;
      out.pileAt = pile->transform().Position();
      out.pileArea = TriggerArea(pile->gameObject());
      out.moneyOnPile = pile->MoneyOnPile();
    }
    _models.push_back(out);
  }

  _pads.clear();
  for (const auto& ref : _padRefs) {
    const UnlockPlace* p = ref.Get();
    Pad out;
    out.index = static_cast<int>(_pads.size());
    out.name = NameOf(p->objectName);
    out.unlockType = p->unlockType;
    out.at = p->transform().Position();
    out.area = TriggerArea(p->gameObject());
    out.reachable = p->gameObject().ActiveInHierarchy();
    out.open = PadOpen(*p);
    out.rewarded = p->isRewarded;
    out.hasReward = PadHasReward(*p);
    out.adAsked = PadAskedForAd(*p);
    out.canTakeMoney = PadCanTakeMoney(*p);
    out.cost = out.open ? 0 : PadCost(*p);
    _pads.push_back(out);
  }

  _ropeBoundaries.clear();
  for (const auto& ref : _boundaryRefs)
    if (ref->IsActiveAndEnabled()) _ropeBoundaries.push_back(TriggerArea(ref->gameObject()));

  _upgradeStations.clear();
  for (const auto& ref : _stationRefs)
    if (ref->gameObject().ActiveInHierarchy())
      _upgradeStations.push_back(TriggerArea(ref->gameObject()));

  _exitGate.reset();
  _exitGateArea.reset();
  const auto& gates = engine::Registry<OpenNextLevelGate>::Current().Items();
  if (!gates.empty()) {
    _exitGate = gates.front()->transform().Position();
    _exitGateArea = TriggerArea(gates.front()->gameObject());
  }
}

}  // namespace game
