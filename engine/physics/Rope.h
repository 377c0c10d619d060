// A simulated rope: a chain of particles that hangs, swings and drapes on the floor between
// exactly two rigid pins. The first particle sits on an anchor transform (at a local offset,
// so the anchor may slide, as a yarn guide does); the last active particle sits on a target
// transform's origin. Pins never break and have no give.
//
// Each physics step (RopeSystem, after the bodies have moved):
//   1. the pins are read; a pin that jumped further than `teleportDistance` since the last
//      step (or a rope never laid out) lays the rope out afresh between the pins, at rest,
//   2. the length pays out or winds back (see below),
//   3. free particles move under gravity and damping,
//   4. a fixed number of Newton iterations projects them back onto the chain's inextensibility
//      constraints: each one solves the chain's tridiagonal system (Thomas algorithm, O(n)),
//      so a 40-particle chain is exact to well under a millimetre in three iterations, where
//      Gauss-Seidel sweeps would need hundreds; particles pushed into the floor rest on it
//      and are held there for the remaining iterations,
//   5. velocities follow from the moves, with Coulomb friction on resting particles.
// Steps 3-5 run in up to 4 substeps: while the chain is under high tension (a wave along it
// would cross more than a segment per step, and the finest wiggles would flutter), and while
// a pin moves several segments per step. A pin that changes its motion sharply (the avatar
// sets off at full speed) first drags the chain after it, segment by segment, and Newton
// finishes from there.
//
// Rest. A rope whose pins have stood still, whose length has settled and whose particles have
// all moved slower than `sleepSpeed` for `sleepSteps` steps in a row sleeps: its steps cost
// nothing until a pin moves, it is re-pinned or laid out, or a setting changes (as a physics
// engine lets bodies at rest sleep). An idle roller's yarn and a rope plugged into a machine
// standing still spend most of their time so.
//
// Length. Yarn comes off a spool, so a rope whose pins are pulled further apart than it is long
// pays out instead of fighting an impossible constraint: its length grows to keep `minSlack`
// of slack, and a chain yanked harder than the iterations can hold keeps the length it was
// pulled to. With slack to spare a paid-out rope winds back at `reelInSpeed`, never below
// `length`, and stops well short of taut. The particles stay evenly spaced: the count follows
// the length (resampling along the chain as it lies) up to `maxParticles`, past which the
// segments lengthen.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Transform;

class Rope : public Component {
 public:
  // Rest length of the rope, world units; also the shortest it winds back to.
  float length = 3.0f;
  // Particles along `length` (at least 2): the resolution of the chain.
  int particleCount = 40;
  // Most particles the rope grows to while paying out (at least particleCount); past them
  // the segments lengthen. Kept low by default: a long, finely divided chain under tension
  // needs more substeps.
  int maxParticles = 40;
  // Diameter of the yarn, world units: what the renderer draws, and what rests on the floor.
  float thickness = 0.04f;
  // Downward acceleration, world units per second squared.
  float gravity = 9.81f;
  // Share of the particles' speed lost per second to the air.
  float damping = 2.0f;
  // Height of the floor plane the rope rests on.
  float floorHeight = 0.0f;
  // Coulomb friction coefficient of the floor: resting particles lose sliding speed at
  // floorFriction * gravity.
  float floorFriction = 0.6f;
  // Share of the length kept as slack when paying out (a taut chain is stiff to solve and
  // looks like wire, not yarn).
  float minSlack = 0.03f;
  // How fast a paid-out rope winds back when it has slack to spare, world units per second
  // (0: never).
  float reelInSpeed = 1.5f;
  // A pin that moves further than this in one step (15 m/s; the avatar runs at 8) is taken as a
  // teleport: the rope is laid out afresh instead of being whipped across the floor.
  float teleportDistance = 0.3f;
  // Newton iterations per substep (fixed: a step costs the same whatever the error).
  int iterations = 2;
  // Sleeping at rest (see above): the fastest particle speed that counts as still (world units
  // per second), and for how many steps in a row; `canSleep` false keeps it always awake.
  bool canSleep = true;
  float sleepSpeed = 2e-3f;
  int sleepSteps = 25;

  // Replaces both pins: the first particle on `anchor` at `anchorOffset` (anchor's local space),
  // the last active particle on `target`'s origin. The rope keeps its shape and length and
  // re-pins on the next step; a pin that lands far from its particle relays the rope there.
  // A pin whose transform is destroyed holds its last world position.
  void SetPins(Transform* anchor, const glm::vec3& anchorOffset, Transform* target);
  // Lays the rope out afresh between the pins at `length` (or longer, when they are further
  // apart), at rest: a parabola below them, or a loop on the floor where that would sink.
  void ResetShape();

  // Active particle positions in world space, anchor first: the render data.
  std::span<const glm::vec3> Positions() const { return {_positions.data(), _count}; }
  std::span<const glm::vec3> Velocities() const { return {_velocities.data(), _count}; }
  int ActiveCount() const { return static_cast<int>(_count); }
  // Current rest length (grows while paying out).
  float CurrentLength() const { return _length; }
  // Rest length of a segment (all are equal: CurrentLength() / (ActiveCount() - 1)).
  float SegmentRestLength(int segment) const;
  glm::vec3 AnchorPoint() const { return _anchorPoint; }
  glm::vec3 TargetPoint() const { return _targetPoint; }
  bool HasPins() const { return _hasPins; }
  // Substeps the last step took (1 at rest; more under tension or behind a fast pin; 0 asleep).
  int LastSubsteps() const { return _lastSubsteps; }
  // Asleep at rest: its steps move nothing until something wakes it.
  bool Asleep() const { return _asleep; }

  // One step of `dt` seconds (the RopeSystem calls it every physics step).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ReadPins();
  void LayOut();
  void UpdateLength(float dt);
  std::size_t CountFor(float ropeLength) const;
  void Resample(std::size_t count);
  void Reserve(std::size_t capacity);
  bool NewtonIteration(bool useContacts, bool measureTension);
  void Drag(bool fromAnchor);
  void Substep(float h, const glm::vec3& anchor, const glm::vec3& target);
  float BaseSegment() const;
  // The settings a step reads: a change of any wakes a sleeping rope.
  struct Settings {
    float length, thickness, gravity, damping, floorHeight, floorFriction, minSlack, reelInSpeed,
        teleportDistance;
    int particleCount, maxParticles, iterations;
    bool operator==(const Settings&) const = default;
  };
  Settings CurrentSettings() const;
  void Wake();

  ObjectRef<Transform> _anchor;
  ObjectRef<Transform> _target;
  glm::vec3 _anchorOffset{0.0f};
  glm::vec3 _anchorPoint{0.0f};
  glm::vec3 _targetPoint{0.0f};
  bool _hasPins = false;
  bool _laidOut = false;
  bool _repin = false;

  float _length = 0.0f;    // current rest length
  float _segment = 0.0f;   // rest length of every segment
  std::size_t _count = 0;  // active particles

  std::vector<glm::vec3> _positions;
  std::vector<glm::vec3> _previous;  // positions at the start of the substep
  std::vector<glm::vec3> _velocities;
  std::vector<std::uint8_t> _resting;  // caught by the floor during this substep
  // Newton scratch.
  std::vector<float> _hold;         // 1 where a resting particle is held to the floor
  std::vector<glm::vec3> _normals;  // segment directions
  std::vector<float> _diagonal;
  std::vector<float> _upper;  // beside the diagonal
  std::vector<float> _gain;   // eliminated neighbour coefficients
  std::vector<float> _rhs;
  float _lastTension = 0.0f;  // largest multiplier of the last substep
  float _courant2 = 0.0f;     // squared wave crossing per segment, for a whole step
  int _lastSubsteps = 0;
  glm::vec3 _lastAnchorMove{0.0f};  // how far each pin moved in the last step
  glm::vec3 _lastTargetMove{0.0f};
  bool _dragFromAnchor = false;
  bool _dragFromTarget = false;
  bool _asleep = false;
  int _stillSteps = 0;    // steps in a row at rest
  Settings _sleptWith{};  // the settings it fell asleep with
};

}  // namespace engine
