// A sewing machine: turns the yarn of the ropes plugged into it into clothes of its one
// garment kind. While at least one rope is connected it sews one cloth at a time: the cloth
// comes from its pool, the arm sweeps ten times over it (the rhythm), every connected roller
// gives its share of yarn, and the finished cloth flies along the machine's path into its box.
//
//   start-up ........ LoadLevel, the rope-place markers, the base value, the logo stats
//   ropes ........... ConnectRope, Disconnect, GetLastActiveRope/Roller/Spline (last in, first out)
//   sewing .......... StartSewing (with the box-full retry), ChangeColorOfCloth, FinishSewing,
//                     StartNextCloth; StartDecreaseSplines/StopDecreaseSplines drive the rollers
//   upgrades ........ CheckUpgrades: speed and rope capacity (one open place plus the level)
//   brand offer ..... OpenStampObj/CloseStampObj (the press), CanShowOffer
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"
#include "game/player/OfferShowable.h"
#include "game/production/RoboticArmController.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class SplineRenderer;
class Transform;
}  // namespace engine

namespace game {

class ClothBox;
class ClothController;
class RollerController;
class Upgrade;

// The configured fields of a machine (its objectName is the UpgradableObject's).
struct SewingMachineDef {
  // The pool new clothes are taken from: the machine's garment kind.
  Pools::Types poolType = Pools::Types::Tshirt;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("poolType", self.poolType, FieldNoun{"pool type"});
  }
};

class SewingMachine : public UpgradableObject,
                      public SewingMachineDef,
                      public RoboticArmController::Machine,
                      public OfferShowable {
 public:
  // A rope place: where one roller's rope is plugged in.
  struct Rope {
    // Where a connected rope's last particle is pinned.
    engine::ObjectRef<engine::Transform> yarnPoint;
    // The yarn cone: the roller's material while connected, hidden otherwise.
    engine::ObjectRef<engine::MeshRenderer> yarnRenderer;
    // The roller feeding this place. Left set after its rope runs out; cleared when the
    // avatar takes the rope off.
    engine::ObjectRef<RollerController> rollerController;
    // The roller's wound yarn: names the roller in Disconnect.
    engine::ObjectRef<engine::SplineRenderer> splineRenderer;
    // The roller's yarn-guide routine for this place (started and stopped on the roller).
    engine::RoutineHandle decreaseRoutine;
    // The roller's clip tween for this place (the machine pauses and resumes it).
    engine::Tween decreaseTween;
    // The marker inviting a rope to be plugged in, and its pulse.
    engine::ObjectRef<engine::Transform> node;
    engine::Tween nodeTween;
    bool isActive = false;
  };

  // The brand's pictures for the press.
  struct BrandLogo {
    std::string sprite;
    std::string alpha;
    // Optional picture for the press itself; the alpha form is used without it.
    std::string stampSprite;
  };

  // ---- Configured in the tree (the prefab wires them) ----
  // The rope places, in order. Built once: rollers keep pointers to their place.
  std::vector<Rope> ropeList;
  // The drop path of a finished cloth, in the machine's local space, ending in the box.
  std::vector<glm::vec3> waypoints;
  engine::ObjectRef<ClothBox> clothBox;
  // Where a new cloth is laid, with its rotation.
  engine::ObjectRef<engine::Transform> clothPoint;
  engine::ObjectRef<RoboticArmController> roboticArmController;
  // The work surface; its "_speed" runs while a finished cloth leaves.
  engine::ObjectRef<engine::MeshRenderer> workplace;
  engine::MaterialPtr noneMat;
  engine::MaterialPtr machineNotWorkingMat;
  engine::ObjectRef<engine::GameObject> warningMachineNotWorking;
  std::shared_ptr<Upgrade> updateSpeedObj;
  std::shared_ptr<Upgrade> updateRopeObj;
  // Dressing of each rope place: place k shows once the rope level is at least k.
  std::vector<engine::ObjectRef<engine::GameObject>> ropePlaceList;
  // The body renderers whose material tells the machine's state.
  std::vector<engine::ObjectRef<engine::MeshRenderer>> rendererList;
  // Body material while sewing, one per rope level.
  std::vector<engine::MaterialPtr> machineLevelMatList;
  engine::ObjectRef<engine::ParticleSystem> goldParticle;
  engine::ObjectRef<engine::GameObject> stampObj;
  engine::ObjectRef<engine::Animator> stampAnimator;
  engine::ObjectRef<engine::ParticleSystem> stampParticle;
  engine::ObjectRef<engine::ParticleSystem> stampParticle2;
  engine::MaterialPtr stampLogoMat;
  std::shared_ptr<Upgrade> updateOffer;
  engine::ObjectRef<engine::GameObject> offerPopUp;

  // ---- Public state ----
  // The machine speed (its speed upgrade's value): the arm, the needle and the rollers'
  // yarn guide move with it.
  float speed = 1.0f;
  // The base value of each cloth, from the balance tables at start.
  int value = 0;
  // One stamp's duration and the value a stamped logo adds (the balance data's logo stats).
  float stampTime = 1.0f;
  int logoValue = 0;
  // The press is in place (a brand offer runs).
  bool stamping = false;

  // The pools machines can sew from: the garments (not money, customers or the example).
  static bool IsGarmentPool(Pools::Types type) {
    return type != Pools::Types::Example && type != Pools::Types::Money &&
           type != Pools::Types::Customer;
  }

  void Configure(const SewingMachineDef& def) { static_cast<SewingMachineDef&>(*this) = def; }

  void Start() override;
  void OnDestroy() override;

  // ---- Ropes (the avatar and the rollers) ----
  // Takes `roller`'s rope into the first free open place and returns its yarn point, or
  // null when every open place is taken or no roller is given. `isInitial`: a saved link
  // restored at load (no shake).
  virtual engine::Transform* ConnectRope(RollerController* roller, bool isInitial);
  // The rope drawn by `splineRenderer` leaves its place (its roller ran empty, or the avatar
  // took it).
  virtual void Disconnect(engine::SplineRenderer* splineRenderer);
  // The active place with the highest index, its roller and its yarn, or null: the avatar
  // takes ropes off last in, first out.
  virtual Rope* GetLastActiveRope();
  RollerController* GetLastActiveRoller();
  engine::SplineRenderer* GetLastActiveSpline();

  // ---- The arm's calls ----
  void ChangeColorOfCloth() override;
  void StartDecreaseSplines(float time) override;
  void FinishSewing() override;

  // ---- Brand offer ----
  void OpenStampObj(const BrandLogo& logo);
  // With the brand-offer manager's current brand.
  void OpenStampObj();
  void CloseStampObj();
  void CanShowOffer() override;
  // This machine's own brand power-up runs; seconds left of it (0 when none).
  bool OwnBrandOfferRunning() const { return _ownOfferRunning; }
  float OwnBrandOfferLeft() const;
  // Its brand popup was declined: the brand shown is forgotten.
  void BrandOfferDeclined() { _offeredBrand = -1; }

  // ---- Upgrades ----
  void CheckUpgrades() override;

  // ---- Read-outs ----
  int ClothCountInClothBox() const;
  ClothBox* GetClothBox() const { return clothBox.Get(); }
  ClothController* CurrentCloth() const { return _clothController.Get(); }
  bool IsWorking() const { return _isWorking; }
  int ConnectedRopeCount() const { return _connectedRopeCount; }
  int SpeedLevel() const { return _speedLevel; }
  int RopeLevel() const { return _ropeLevel; }
  // Clothes sent on their way into the box since the machine started.
  int SewnCount() const { return _sewnCount; }
  // Waiting for box space: a cloth is due but the box is full.
  bool IsWaitingForBox() const { return _boxRetry.IsActive(); }

 private:
  void LoadLevel();
  void ReadBalance();
  void NodeAnim(Rope& place);
  void StartSewing();
  void StopSewing(bool isThereRope);
  void StopDecreaseSplines();
  void DecreaseConnectedCount();
  void ClearPlace(Rope& place);
  void SetBodyMaterial(const engine::MaterialPtr& material);
  void ShowWarning(bool shown);
  void StampLogo();
  void WorkPlaceAnim();
  void ChangeMat(float workSpeed);
  void StartNextCloth();
  void ShowMethod();
  engine::Routine Offer(UpgradeType upgradeType, Enums::ObjectName objName, float duration);
  int SavedLevel(const std::shared_ptr<Upgrade>& upgrade) const;
  float SpeedOfLevel(int level) const;

  engine::ObjectRef<ClothController> _clothController;
  bool _isWorking = false;
  int _speedLevel = 0;
  int _ropeLevel = 0;
  int _connectedRopeCount = 0;
  int _sewnCount = 0;
  std::string _stampLogo;
  std::string _stampLogoAlpha;
  std::string _stampLogoSprite;
  engine::Tween _boxRetry;
  // The steps after a finished cloth (stamp, work surface, next cloth): killed with the machine.
  std::vector<engine::Tween> _finishSteps;
  engine::Tween _stampMove;
  // The brand its popup showed (-1: no brand offer is open for it) and its power-up.
  int _offeredBrand = -1;
  bool _ownOfferRunning = false;
  double _ownOfferEndsAt = 0.0;
};

}  // namespace game
