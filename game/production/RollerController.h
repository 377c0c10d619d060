// A roller: a coloured spool of yarn, the only source of the rope that sewing machines sew
// from. The end of its spline renderer's clip range (the clip, 0..1) is the rope left on the
// spool; its simulated rope is pinned to the roller (idle, hidden), to the avatar (carried)
// or to a machine's yarn point (connected). It runs empty as machines consume it, is refilled
// by payments, may be free or infinite, and takes part in the two rope offers.
//
//   start-up .............. StartUp routine: balance, initial attach, saved clip and link
//   attaching ............. InitialAttach, AttachRopeToPlayer/Null/Sewing, Attach (the pins)
//   marker ................ NodeAnim: the floor mark pulses while the rope can be taken
//   consumption ........... SplineReducer, StopRopeReduce, RopeMover (the yarn guide)
//   running empty, refill . RopeControl, EndTheRope, Payment, Refilled
//   upgrades and offers ... CheckUpgradesAtStart, CheckUpgrades, OfferIncreaseStarted,
//                           CanShowOffer, ShowOffer
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"
#include "game/production/SewingMachine.h"
#include "game/ui/Panel.h"

namespace engine {
class Collider;
class GameObject;
class Rope;
class RopeRenderer;
class SplineRenderer;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class RopeOfferValueIncrease;
class Upgrade;

// The configured fields a level file gives a roller (its objectName is the UpgradableObject's).
struct RollerControllerDef {
  // The rope's colour class, collected into each cloth sewn from it.
  Pools::RopeColorType ropeColorType = Pools::RopeColorType::Red;
  // A free roller: its refill costs the player nothing.
  bool isFree = false;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("ropeColorType", self.ropeColorType, kRequired, FieldNoun{"RopeColorType"});
    visit("isFree", self.isFree);
  }
};

class RollerController : public UpgradableObject, public RollerControllerDef {
 public:
  enum class RopeOfferType : std::int32_t { None = 0, Infinite = 1, IncreaseValue = 2 };

  // ---- Configured in the tree (the prefab wires them) and public state ----
  // The anchor of the rope's first particle; slides along the spool while feeding a machine.
  engine::ObjectRef<engine::Transform> ropeStartPoint;
  engine::ObjectRef<engine::Rope> rope;
  // The wound yarn; its clip range end is the rope left.
  engine::ObjectRef<engine::SplineRenderer> splineRenderer;
  // The yarn's look, copied onto the clothes sewn from this rope.
  engine::MaterialPtr material;
  // The offer attached to this roller (written by the offer clocks and CanShowOffer).
  RopeOfferType ropeOfferType = RopeOfferType::None;
  // The floor mark that pulses while the rope can be taken.
  engine::ObjectRef<engine::GameObject> node;
  // The rope hangs on the avatar or a machine (and during the initial attach).
  bool isConnect = false;
  std::shared_ptr<Upgrade> updateCapacity;
  // The upgrade the infinite-rope panel sells for this roller.
  std::shared_ptr<Upgrade> updateInfiniteRope;
  // The refill price sign, shown while the roller is empty, and its text.
  engine::ObjectRef<engine::GameObject> refillUI;
  engine::ObjectRef<engine::WorldText> refillCostTxt;
  // The full refill price, from the balance tables at start.
  int cost = 0;
  // The revenue this rope adds to each cloth (raised during the value boost).
  int value = 0;
  // The badge of an infinite roller.
  engine::ObjectRef<engine::GameObject> infiniteRopeOpenSprite;
  // The offer marker over the roller (shown and hidden by the offer clocks).
  engine::ObjectRef<engine::GameObject> offerPopUp;
  // The value-boost offer upgrade.
  std::shared_ptr<Upgrade> updateOffer;

  void Configure(const RollerControllerDef& def) { static_cast<RollerControllerDef&>(*this) = def; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- Calls of the avatar, the machines and the money handling ----
  void AttachRopeToPlayer();
  void AttachRopeToNull();
  void AttachRopeToSewing(engine::Transform* yarnPoint, SewingMachine* sewingMachine);
  // Consumes this roller's share of the spool for one cloth over `time` seconds.
  void SplineReducer(SewingMachine* sewingMachine, SewingMachine::Rope& rope, int ropeCount,
                     float time);
  void StopRopeReduce(SewingMachine::Rope& rope, bool removed);
  // Pays `pay` toward the refill.
  void Payment(int pay);
  bool CanRefill() const { return _refillValue > 0; }
  bool CanRefillFree() const;
  bool IsInfiniteRope() const { return _isInfiniteRope; }
  bool CanTakeRope() const;
  void CheckUpgrades() override;
  void CanShowOffer();
  // Seconds left of the running value boost (0 when none).
  float BoostLeft() const;

  // ---- Read-outs ----
  // The rope left on the spool, 0..1 (0 without a spline renderer).
  float Clip() const;
  int RefillValue() const { return _refillValue; }
  double TargetClip() const { return _targetClip; }
  int CapacityLevel() const { return _capacityLevel; }
  int OfferLevel() const { return _offerLevel; }
  int FirstValue() const { return _firstValue; }
  engine::Transform* Target() const { return _target.Get(); }
  bool RopeTakeable() const { return _canTakeRope; }
  int GoWay() const { return _goWay; }
  // The running clip tween (empty handle when none).
  const engine::Tween& SplineTween() const { return _splineTween; }

 private:
  engine::Routine StartUp();
  void ReadBalance();
  void InitialAttach();
  void LoadRopeClip();
  void LoadRopeConnection();
  void SaveConnection(const SewingMachine* sewingMachine);
  void Attach();
  void ShowRope(bool shown);
  void SetClip(float clip);
  void SetRefillText();
  void NodeAnim();
  void GetTargetValue(int ropeCount);
  engine::Routine RopeMover(engine::ObjectRef<SewingMachine> machine);
  void RopeControl(SewingMachine* sewingMachine);
  void EndTheRope();
  void Refilled();
  // The infinite-rope offer, once per saved game, when a rewarded video is ready.
  void OfferInfiniteRope();
  void CheckUpgradesAtStart();
  engine::Routine OfferIncreaseStarted(UpgradeType upgradeType, Enums::ObjectName objName,
                                       float duration);
  void ShowOffer();
  void OpenPanel(Panel::Type panelType);
  void ReturnFromOfferPanel();
  int SavedLevel(const std::shared_ptr<Upgrade>& upgrade) const;

  engine::Tween _nodeTween;
  int _capacityLevel = 0;
  bool _isInfiniteRope = false;
  int _refillValue = 0;
  int _firstValue = 0;
  engine::ObjectRef<engine::Transform> _target;
  engine::ObjectRef<engine::RopeRenderer> _ropeMeshRenderer;
  engine::ObjectRef<engine::Collider> _collider;
  engine::Tween _splineTween;
  bool _canTakeRope = false;
  int _goWay = 1;
  double _targetClip = 0.0;
  engine::ObjectRef<RopeOfferValueIncrease> _ropeOfferValueIncrease;
  int _offerLevel = 0;
  engine::Tween _colliderBack;  // switches the collider on again after a refill
  bool _boostRunning = false;
  double _boostEndsAt = 0.0;
};

}  // namespace game
