// A sewing machine: turns the yarn of the ropes plugged into it into clothes of its one
// garment kind. Its behaviour comes with the production line; for now it holds what a
// level configures on it, and the few calls a roller makes on it.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"

namespace engine {
class SplineRenderer;
class Transform;
}  // namespace engine

namespace game {

class RollerController;

// The configured fields of a machine (its objectName is the UpgradableObject's).
struct SewingMachineDef {
  // The pool new clothes are taken from: the machine's garment kind.
  Pools::Types poolType = Pools::Types::Tshirt;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("poolType", self.poolType, FieldNoun{"pool type"});
  }
};

class SewingMachine : public UpgradableObject, public SewingMachineDef {
 public:
  // STAND-IN until the machine's rope places land: only the three fields a roller reads and
  // writes while it feeds the place.
  struct Rope {
    // The roller feeding this place, or none.
    engine::ObjectRef<RollerController> rollerController;
    // The roller's yarn-guide routine for this place (started and stopped on the roller).
    engine::RoutineHandle decreaseRoutine;
    // The roller's clip tween for this place (the machine pauses and resumes it).
    engine::Tween decreaseTween;
  };

  // The machine speed (its speed upgrade's value); the rollers' yarn guide slides with it.
  float speed = 1.0f;

  // The pools machines can sew from: the garments (not money, customers or the example).
  static bool IsGarmentPool(Pools::Types type) {
    return type != Pools::Types::Example && type != Pools::Types::Money &&
           type != Pools::Types::Customer;
  }

  void Configure(const SewingMachineDef& def) { static_cast<SewingMachineDef&>(*this) = def; }
  void CheckUpgrades() override {}

  // STAND-IN: takes a roller's rope into a free place and returns the yarn point its last
  // particle is pinned to, or null when the machine refuses. Until the rope places land,
  // every rope is refused.
  virtual engine::Transform* ConnectRope(RollerController* roller, bool isInitial);
  // STAND-IN: the rope drawn by `splineRenderer` leaves its place (its roller ran empty, or
  // the avatar took it). Nothing to free until the rope places land.
  virtual void Disconnect(engine::SplineRenderer* splineRenderer);
  // STAND-IN: the active place with the highest index, or null (ropes come off a machine
  // last-in first-out). Until the rope places land, no place is active.
  virtual Rope* GetLastActiveRope();
};

}  // namespace game
