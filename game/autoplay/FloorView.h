// What the autoplay bot sees of the factory floor: plain records of the public state a player
// sees on screen (where things stand, a spool's yarn, a box's count, a pad's price, the money
// counter), taken afresh every frame. Every read of a game component goes through this one
// file, so the bot's plans never touch a component and a renamed accessor is one edit here.
//
// The objects of a level are looked up once (when a new level's avatar appears, or when one of
// them is gone) and then only read: no scene scan per frame.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/core/Enums.h"

namespace engine {
class Collider;
class GameObject;
class NavMesh;
}  // namespace engine

namespace game {

class BossClothBox;
class BossNavmesh;
class OfferVisitor;
class ClothBox;
class Model;
class MoneyBox;
class OpenNextLevelGate;
class Player;
class RollerController;
class SewingMachine;
class UnlockPlace;
class UpgradableObjectUpgradeBox;

// A trigger's footprint on the floor: a circle, or a box turned by its yaw.
struct FloorArea {
  glm::vec3 center{0.0f};
  bool circle = false;
  float radius = 0.0f;       // circle
  glm::vec3 halfSize{0.0f};  // box: half width (x) and half depth (z)
  float yaw = 0.0f;          // box: radians about the up axis
  bool Contains(glm::vec3 point, float margin = 0.0f) const;
  // Whether the segment from `a` to `b` passes through the area.
  bool Crosses(glm::vec3 a, glm::vec3 b) const;
  // The flat direction (x, z) that leaves the area soonest from `point`.
  glm::vec2 WayOut(glm::vec3 point) const;
};

class FloorView {
 public:
  struct Roller {
    int index = 0;  // into rollers
    std::string name;
    glm::vec3 at{0.0f};
    FloorArea area;
    bool open = false;
    float clip = 0.0f;         // yarn left, 1 full … 0 empty
    bool canTakeRope = false;  // idle at the roller with yarn
    bool carried = false;      // on the avatar
    bool plugged = false;      // in a machine
    int refillValue = 0;       // still to pay for its refill
    bool free = false;         // refilled for nothing
    bool infinite = false;
    Pools::RopeColorType color = Pools::RopeColorType::Red;
  };
  struct Machine {
    int index = 0;
    std::string name;
    glm::vec3 at{0.0f};
    FloorArea area;
    bool open = false;
    int connectedRopes = 0;
    int freePlaces = 0;   // open rope places without a rope
    int lastRoller = -1;  // the roller of the rope that comes off first (index), or -1
    bool working = false;
    Pools::Types garment = Pools::Types::Tshirt;
    glm::vec3 boxAt{0.0f};
    FloorArea boxArea;
    int boxCount = 0;
    // The colours of its plugged ropes, ascending, once each: what its clothes are sewn from.
    std::vector<Pools::RopeColorType> ropeColors;
  };
  struct Model {
    int index = 0;
    std::string name;
    glm::vec3 at{0.0f};
    bool open = false;
    bool dressed = false;  // wears a garment for sale
    bool hasCustomer = false;
    Enums::ClothType clothType = Enums::ClothType::Tshirt;
    glm::vec3 boxAt{0.0f};
    FloorArea boxArea;
    int boxCount = 0;
    bool hasPile = false;
    glm::vec3 pileAt{0.0f};
    FloorArea pileArea;
    int moneyOnPile = 0;
  };
  struct Pad {
    int index = 0;
    std::string name;  // the object it opens
    Enums::UnlockType unlockType = Enums::UnlockType::Model;
    glm::vec3 at{0.0f};
    FloorArea area;
    bool reachable = false;  // shown on the floor (its area is open)
    bool open = false;       // bought: what it holds stands on the floor
    bool rewarded = false;
    bool hasReward = false;  // a rewarded pad whose ad is ready
    bool adAsked = false;    // a rewarded pad that asked for its ad (once per visit)
    bool canTakeMoney = false;
    int cost = 0;  // still to pay
  };
  // One of the boss's mission boxes: what it wants and how far it has got.
  struct BossBox {
    int index = 0;
    int id = 0;  // the mission's number
    glm::vec3 at{0.0f};
    FloorArea area;
    bool open = false;
    bool setUp = false;  // its mission is known (a moment after the level starts)
    Enums::ClothType clothType = Enums::ClothType::Tshirt;
    Pools::Types pool = Pools::Types::Tshirt;  // the machines' garment it wants
    std::vector<Pools::RopeColorType> wantedColors;
    int collected = 0;
    int desired = 0;
    bool Wants() const { return open && setUp && collected < desired; }
  };
  // The boss, as the player sees him walk and speak.
  struct Boss {
    bool present = false;
    glm::vec3 at{0.0f};
    bool comingForAvatar = false;  // walking up to call the avatar to the office
    bool touring = false;          // calling it, or leading it to the office
  };
  // An offer visitor walking up to the avatar (a seasonal sale's, a brand's).
  struct Visitor {
    glm::vec3 at{0.0f};
    bool waiting = false;  // standing beside the avatar until no popup is open
  };
  // A carried cloth: its kind and the colours it was sewn from (ascending).
  struct Carried {
    Enums::ClothType clothType = Enums::ClothType::Tshirt;
    std::vector<Pools::RopeColorType> colors;
  };
  struct Avatar {
    bool present = false;
    glm::vec3 at{0.0f};
    bool canMove = false;
    float speed = 0.0f;
    int stack = 0;
    int capacity = 0;
    std::optional<int> carriedRoller;  // index into rollers
    bool takingRope = false;           // the pick-up ring is filling
    float ropeReach = 0.0f;            // how far from its roller a rope may be carried
    std::vector<Carried> carried;      // the stack, bottom first
  };

  // Reads the floor as it stands now.
  void Refresh();

  const Avatar& avatar() const { return _avatar; }
  const std::vector<Roller>& rollers() const { return _rollers; }
  const std::vector<Machine>& machines() const { return _machines; }
  const std::vector<Model>& models() const { return _models; }
  const std::vector<Pad>& pads() const { return _pads; }
  const std::vector<BossBox>& bossBoxes() const { return _bossBoxes; }
  const Boss& boss() const { return _boss; }
  // The offer visitors out on the floor now.
  const std::vector<Visitor>& visitors() const { return _visitors; }
  // Whether the boss's missions want the colours too (the balance's switch).
  bool missionsColored() const { return _missionsColored; }
  // Whether a mission box takes this cloth (as the avatar's hand-over compares them).
  bool BoxTakes(const BossBox& box, const Carried& cloth) const;
  // Whether a mission still wants what a machine of `garment` sews from `colors` (ascending).
  bool MissionWants(Pools::Types garment, const std::vector<Pools::RopeColorType>& colors) const;
  const std::vector<FloorArea>& ropeBoundaries() const { return _ropeBoundaries; }
  // The upgrade stations' pads: standing on one opens an upgrade panel.
  const std::vector<FloorArea>& upgradeStations() const { return _upgradeStations; }
  std::optional<glm::vec3> exitGate() const { return _exitGate; }
  std::optional<FloorArea> exitGateArea() const { return _exitGateArea; }
  int money() const { return _money; }
  int levelCounter() const { return _levelCounter; }
  bool tutorialPassed() const { return _tutorialPassed; }
  // Where the running tutorial step points, when the tutorial shows one.
  std::optional<glm::vec3> tutorialTarget() const { return _tutorialTarget; }
  // The walkable surface of the level, or null before it is baked.
  const engine::NavMesh* navMesh() const { return _navMesh; }
  // The solid bodies of the open machines, rollers and models, which the walkable surface may
  // not know of yet (it is baked before some of them open). Worked out when asked.
  std::vector<FloorArea> Solids() const;
  // A new level's objects were looked up in this Refresh.
  bool levelChanged() const { return _levelChanged; }
  // A pop-up (an offer) lies over the game and holds the avatar until it is closed.
  bool popupOpen() const { return _popupOpen; }

 private:
  // A trigger's shape: with the transform's pose, what its floor area is worked out from.
  struct TriggerShape {
    int kind = 0;  // 0 none, 1 box, 2 circle
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    float radius = 0.0f;
    bool operator==(const TriggerShape&) const = default;
  };
  // A floor area as last worked out. Most things stand still, so an area is worked out again
  // only when its object, its transform's version or its trigger's shape changed.
  struct CachedArea {
    int objectId = 0;
    std::uint64_t version = 0;
    TriggerShape shape;
    FloorArea area;
    // The object's box (kind 1) and circle (kind 2) colliders in their order, looked up again
    // when its components change.
    std::size_t componentCount = 0;
    struct Trigger {
      engine::ObjectRef<engine::Collider> ref;
      const engine::Collider* collider = nullptr;  // read while `ref` is known to live
      int kind = 0;
    };
    std::vector<Trigger> colliders;
  };
  // `anyGone`: an object was destroyed since the last Refresh, so the cached colliders are
  // asked whether they still live.
  static TriggerShape FirstTriggerShape(const engine::GameObject& object, CachedArea& cache,
                                        bool anyGone);
  static const FloorArea& AreaOf(const engine::GameObject& object, CachedArea& cache, bool anyGone);

  void LookUpObjects();
  bool ObjectsGone() const;

  engine::ObjectRef<Player> _player;
  // engine::Object::Destructions() as of the last Refresh: while it stands, every reference
  // below still lives and the plain pointers beside them are read without asking.
  std::uint64_t _destructionsSeen = ~std::uint64_t{0};
  bool _anyGone = true;
  std::vector<const RollerController*> _rollerPtrs;
  std::vector<const SewingMachine*> _machinePtrs;
  std::vector<const game::Model*> _modelPtrs;
  std::vector<const UnlockPlace*> _padPtrs;
  std::vector<const engine::Collider*> _boundaryPtrs;
  std::vector<const UpgradableObjectUpgradeBox*> _stationPtrs;
  std::vector<const BossClothBox*> _bossBoxPtrs;
  std::vector<engine::ObjectRef<RollerController>> _rollerRefs;
  std::vector<const RollerController*> _rollerLive;  // this Refresh's rollers, by index
  std::vector<engine::ObjectRef<SewingMachine>> _machineRefs;
  std::vector<engine::ObjectRef<game::Model>> _modelRefs;
  std::vector<engine::ObjectRef<UnlockPlace>> _padRefs;
  std::vector<engine::ObjectRef<engine::Collider>> _boundaryRefs;
  std::vector<engine::ObjectRef<UpgradableObjectUpgradeBox>> _stationRefs;
  engine::ObjectRef<OpenNextLevelGate> _gateRef;
  std::vector<engine::ObjectRef<BossClothBox>> _bossBoxRefs;
  engine::ObjectRef<BossNavmesh> _bossRef;
  std::vector<engine::ObjectRef<OfferVisitor>> _visitorRefs;
  std::vector<Visitor> _visitors;

  Avatar _avatar;
  std::vector<Roller> _rollers;
  std::vector<Machine> _machines;
  std::vector<Model> _models;
  std::vector<Pad> _pads;
  std::vector<BossBox> _bossBoxes;
  Boss _boss;
  bool _missionsColored = false;
  std::vector<FloorArea> _ropeBoundaries;
  std::vector<FloorArea> _upgradeStations;
  std::optional<glm::vec3> _exitGate;
  std::optional<FloorArea> _exitGateArea;
  int _money = 0;
  int _levelCounter = 0;
  bool _tutorialPassed = false;
  std::optional<glm::vec3> _tutorialTarget;
  const engine::NavMesh* _navMesh = nullptr;
  bool _levelChanged = false;
  bool _popupOpen = false;
  // Parallel to the refs above: each object's area, and its box's and pile's.
  std::vector<CachedArea> _rollerAreas, _machineAreas, _machineBoxAreas, _modelBoxAreas,
      _modelPileAreas, _padAreas, _boundaryAreas, _stationAreas, _bossBoxAreas;
  CachedArea _gateArea;
};

}  // namespace game
