// A procedural walk for characters built from shapes: while a bool of the character's
// animator is set, its limbs swing about their pivots' x axes (legs and arms in opposite
// phase) and its body bobs a little; when the bool clears, the limbs settle back to rest and
// the component costs nothing until the next walk. With a hold bool (`holdParameter`), the
// limbs given a hold pitch (arms carrying something in front) ease to it and stop swinging
// while that bool is set. While nothing draws the world (ApplicationSettings::drawn), the phase
// and weights run on but the limbs are left unposed: only the picture shows them.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Animator;
class Transform;

class WalkCycle : public Component {
 public:
  struct Limb {
    ObjectRef<Transform> pivot;
    // Phase offset in radians (π for the opposite leg or arm) and swing in degrees.
    float phase = 0.0f;
    float swing = 30.0f;
    // Degrees about x the limb is held at while the hold bool is set (0: it never holds; a
    // negative pitch lifts an arm forward).
    float holdPitch = 0.0f;
  };

  // The animator bool that means "walking".
  std::string parameter = "Move";
  // The animator bool that means "holding" (empty: none).
  std::string holdParameter;
  std::vector<Limb> limbs;
  // What bobs (the body above the hips), and how high at each step.
  ObjectRef<Transform> body;
  float bobHeight = 0.05f;
  // Full strides per second (two steps each).
  float stridesPerSecond = 1.6f;
  // How fast the limbs settle to rest after a walk (per second, exponential).
  float settleRate = 10.0f;

  bool IsWalking() const { return _walking; }
  // 1 while the hold bool is set, easing to and from it.
  float HoldWeight() const { return _holdWeight; }
  float Phase() const { return _phase; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Pose(float weight);

  ObjectRef<Animator> _animator;
  std::uint32_t _id = 0;
  std::uint32_t _holdId = 0;
  std::vector<glm::quat> _rest;
  float _bodyRestY = 0.0f;
  float _phase = 0.0f;
  float _weight = 0.0f;  // 1 while walking, easing to 0 after
  float _holdWeight = 0.0f;
  bool _walking = false;
  bool _unposed = false;  // the pose was left unwritten (nothing drew)
};

}  // namespace engine
