#include "engine/physics/Rope.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/RopeSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// No particle moves faster than this: a last guard against a pin that jumps just short of a
// teleport, so the rope swings hard but never flies apart.
constexpr float kMaxSpeed = 40.0f;
// Added to the chain matrix's diagonal so that a segment whose particles cannot move along it
// (pinned, or resting under a pin straight above) yields a finite multiplier.
constexpr float kRegularization = 1e-6f;
// The spacing of the particles stays between these shares of the rest spacing
// (length / (particleCount - 1)); outside them the rope is resampled.
constexpr float kSpacingMin = 0.8f;
constexpr float kSpacingMax = 1.25f;
// Steeper than this (the normal's vertical share) a segment frees a resting particle.
constexpr float kSteep = 0.9f;
// Most substeps one step splits into, and how far (in segments) a wave may run in one.
constexpr int kMaxSubsteps = 4;
constexpr float kCourantTarget = 0.7f;
// The crossing allowed while a pin drags the rope a segment or more per step.
constexpr float kCourantDragged = 0.85f;
// A resting particle nudged less than this share of a segment in a substep stays put.
constexpr float kCreepSegments = 1e-3f;
// Winding back stops at this many times minSlack.
constexpr float kReelInSlack = 3.0f;
// How many segments a pin may move in one substep.
constexpr float kPinSegments = 4.0f;
// A change of a pin's motion by more than this many segments in one step drags the chain first.
constexpr float kJerkSegments = 0.5f;
// After a drag no particle moves faster than this share of the fastest pin (this step or the
// last).
constexpr float kDragSpeedShare = 1.5f;

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rope::Settings Rope::CurrentSettings() const {
  return {length,   thickness,   gravity,          damping,       floorHeight,  floorFriction,
          minSlack, reelInSpeed, teleportDistance, particleCount, maxParticles, iterations};
}

void Rope::Wake() {
  _asleep = false;
  _stillSteps = 0;
}

void Rope::SetPins(Transform* anchor, const glm::vec3& anchorOffset, Transform* target) {
  Wake();
  _anchor = anchor;
  _anchorOffset = anchorOffset;
  _target = target;
  _hasPins = true;
  _repin = true;
  ReadPins();
  // A rope that has never been laid out gets its shape at once, so the render data is
  // valid before the next physics step.
  if (!_laidOut) LayOut();
}

void Rope::ResetShape() {
  if (!_hasPins) return;
  Wake();
  ReadPins();
  _length = 0.0f;
  LayOut();
}

float Rope::SegmentRestLength(int) const {
  return _segment;
}

float Rope::BaseSegment() const {
  return std::max(length, 1e-3f) / static_cast<float>(std::max(particleCount, 2) - 1);
}

void Rope::OnEnable() {
  World::Current().GetSystem<RopeSystem>();
  Enlist(*this);
}

void Rope::OnDisable() {
  Leave(*this);
}

void Rope::ReadPins() {
  if (Transform* anchor = _anchor.Get()) {
    const glm::vec3 p = anchor->TransformPoint(_anchorOffset);
    if (Finite(p)) _anchorPoint = p;
  }
  if (Transform* target = _target.Get()) {
    const glm::vec3 p = target->Position();
    if (Finite(p)) _targetPoint = p;
  }
}

void Rope::Reserve(std::size_t capacity) {
  _positions.resize(capacity);
  _previous.resize(capacity);
  _velocities.resize(capacity);
  _resting.resize(capacity);
  _hold.resize(capacity);
  _diagonal.resize(capacity);
  _gain.resize(capacity);
  _normals.resize(capacity);
  _upper.resize(capacity);
  _rhs.resize(capacity);
}

// --- length ------------------------------------------------------------------------------

void Rope::UpdateLength(float dt) {
  const float span = glm::distance(_anchorPoint, _targetPoint);
  const float reach = span / (1.0f - std::clamp(minSlack, 0.0f, 0.5f));
  if (reach > _length) {
    _length = reach;
  } else if (reelInSpeed > 0.0f) {
    // Winding back stops well short of taut: a tight chain is under high tension, which is
    // costly (more substeps) and looks like wire.
    const float slack = std::clamp(kReelInSlack * minSlack, 0.0f, 0.5f);
    const float shortest = std::max(length, span / (1.0f - slack));
    if (_length > shortest) _length = std::max(shortest, _length - reelInSpeed * dt);
  }
  _length = std::max(_length, length);

  // The particle count follows the length, with some give so that it does not flicker.
  const float base = BaseSegment();
  const float spacing = _length / static_cast<float>(_count - 1);
  if (spacing > kSpacingMax * base || spacing < kSpacingMin * base) {
    const std::size_t wanted = CountFor(_length);
    if (wanted != _count) Resample(wanted);
  }
  _segment = _length / static_cast<float>(_count - 1);
}

std::size_t Rope::CountFor(float ropeLength) const {
  const float spans = std::round(ropeLength / BaseSegment());
  return static_cast<std::size_t>(
      std::clamp(spans + 1.0f, 2.0f, static_cast<float>(_positions.size())));
}

// Puts `count` particles evenly along the chain as it lies now (positions and velocities
// interpolated), so the shape and its motion carry on at the new resolution. Rare (the count has
// some give), so it may allocate.
void Rope::Resample(std::size_t count) {
  const std::vector<glm::vec3> positions(_positions.begin(), _positions.begin() + _count);
  const std::vector<glm::vec3> velocities(_velocities.begin(), _velocities.begin() + _count);
  std::vector<float> arc(_count, 0.0f);
  for (std::size_t i = 1; i < _count; ++i)
    arc[i] = arc[i - 1] + glm::distance(positions[i - 1], positions[i]);
  const float total = arc.back();
  std::size_t at = 1;
  for (std::size_t k = 1; k + 1 < count; ++k) {
    const float s = total * static_cast<float>(k) / static_cast<float>(count - 1);
    while (at + 1 < _count && arc[at] < s) ++at;
    const float span = arc[at] - arc[at - 1];
    const float t = span > 1e-7f ? std::clamp((s - arc[at - 1]) / span, 0.0f, 1.0f) : 0.0f;
    _positions[k] = glm::mix(positions[at - 1], positions[at], t);
    _velocities[k] = glm::mix(velocities[at - 1], velocities[at], t);
  }
  _positions[count - 1] = positions.back();
  _velocities[count - 1] = velocities.back();
  _count = count;
}

// --- layout ------------------------------------------------------------------------------

// Lays the rope as two straight runs from the pins down to one low point, chosen on the
// vertical below their middle so that the two runs add up to the rope's length. Where that
// point would lie below the floor, the rope instead drops straight from each pin to the floor
// and lies there in a loop out to one side, as slack yarn would.
void Rope::LayOut() {
  const std::size_t capacity = static_cast<std::size_t>(std::max({maxParticles, particleCount, 2}));
  if (_positions.size() != capacity) Reserve(capacity);

  const glm::vec3 a = _anchorPoint;
  const glm::vec3 b = _targetPoint;
  const float reach = glm::distance(a, b) / (1.0f - std::clamp(minSlack, 0.0f, 0.5f));
  _length = std::max({_length, length, reach});
  _count = CountFor(_length);
  _segment = _length / static_cast<float>(_count - 1);

  // A parabola below the line between the pins, as deep as makes it as long as the rope (close
  // to how it will hang, so it starts nearly at rest).
  constexpr int kPathPoints = 48;
  std::vector<glm::vec3> path(kPathPoints + 1);
  auto parabola = [&](float sag) {
    float along = 0.0f;
    for (int k = 0; k <= kPathPoints; ++k) {
      const float t = static_cast<float>(k) / kPathPoints;
      path[static_cast<std::size_t>(k)] =
          a + (b - a) * t - glm::vec3(0, 4.0f * sag * t * (1 - t), 0);
      if (k > 0) along += glm::distance(path[k - 1], path[k]);
    }
    return along;
  };
  float lo = 0.0f, hi = _length;
  for (int i = 0; i < 30; ++i) {
    const float sag = 0.5f * (lo + hi);
    (parabola(sag) < _length ? lo : hi) = sag;
  }
  parabola(hi);
  float lowest = std::min(a.y, b.y);
  for (const glm::vec3& q : path) lowest = std::min(lowest, q.y);

  // Where that would lie below the floor, the rope drops straight from each pin to the floor
  // and lies there in a loop out to one side, as slack yarn would.
  const float floorY = floorHeight + thickness * 0.5f;
  const glm::vec3 aFloor(a.x, floorY, a.z);
  const glm::vec3 bFloor(b.x, floorY, b.z);
  const float onFloor = _length - std::max(a.y - floorY, 0.0f) - std::max(b.y - floorY, 0.0f);
  const float across = glm::distance(aFloor, bFloor);
  if (lowest < floorY && onFloor > across) {
    glm::vec3 side(bFloor.z - aFloor.z, 0.0f, aFloor.x - bFloor.x);
    side = across > 1e-6f ? side / across : glm::vec3(1, 0, 0);
    const float out =
        std::sqrt(std::max(onFloor * onFloor * 0.25f - across * across * 0.25f, 0.0f));
    path = {a, aFloor, (aFloor + bFloor) * 0.5f + side * out, bFloor, b};
  }
  const std::size_t corners = path.size();

  // Particles at their rest distances along the path.
  std::size_t leg = 0;
  float legStart = 0.0f;
  float s = 0.0f;
  for (std::size_t i = 0; i < _count; ++i) {
    glm::vec3 p = b;
    if (i == 0) {
      p = a;
    } else if (i + 1 < _count) {
      s += _segment;
      float legLength = glm::distance(path[leg], path[leg + 1]);
      while (s > legStart + legLength && leg + 2 < corners) {
        legStart += legLength;
        ++leg;
        legLength = glm::distance(path[leg], path[leg + 1]);
      }
      const float t = legLength > 1e-6f ? std::min((s - legStart) / legLength, 1.0f) : 1.0f;
      p = path[leg] + (path[leg + 1] - path[leg]) * t;
      p.y = std::max(p.y, floorY);
    }
    _positions[i] = p;
    _previous[i] = p;
    _velocities[i] = glm::vec3(0.0f);
    _resting[i] = 0;
  }
  _laidOut = true;
  _courant2 = 0.0f;
  _lastAnchorMove = _lastTargetMove = glm::vec3(0.0f);
}

// --- the step ----------------------------------------------------------------------------

void Rope::Simulate(float dt) {
  if (!_hasPins || !(dt > 0.0f)) return;
  const glm::vec3 oldAnchor = _anchorPoint;
  const glm::vec3 oldTarget = _targetPoint;
  ReadPins();

  const std::size_t capacity = static_cast<std::size_t>(std::max({maxParticles, particleCount, 2}));
  const bool jumped =
      _laidOut && (glm::distance(_anchorPoint, _positions[0]) > teleportDistance ||
                   glm::distance(_targetPoint, _positions[_count - 1]) > teleportDistance);
  if (!_laidOut || jumped || _positions.size() != capacity) {
    Wake();
    LayOut();
    _repin = false;
    return;
  }
  // Asleep: the pins stand where they stood, so the step would move nothing.
  if (_asleep) {
    if (_anchorPoint == oldAnchor && _targetPoint == oldTarget && canSleep &&
        CurrentSettings() == _sleptWith) {
      _lastSubsteps = 0;
      return;
    }
    Wake();
  }
  if (_repin) {
    // New pins near the old ends: the chain carries on, but the old pins' motion says nothing
    // of the new ones', so the step to them counts as a fresh start (and drags the chain).
    _lastAnchorMove = _lastTargetMove = glm::vec3(0.0f);
    _repin = false;
  }

  const float lengthBefore = _length;
  const std::size_t countBefore = _count;
  UpdateLength(dt);

  // A chain of point masses carries waves at sqrt(tension x segment / mass); a step that lets
  // one cross more than about a segment leaves the finest wiggles unresolved, and they flutter.
  // The tension is known from the last step's multipliers, so the step splits into as many
  // substeps as keep that crossing under one segment (with the pins moving evenly between).
  // That flutter only shows on a rope at rest: a rope dragged along by a pin a segment or more
  // per step moves far more than it, so there the crossing may run longer (and the step costs
  // fewer substeps). A pin at rest keeps the strict rule, so a resting rope is untouched.
  const float pinStep =
      std::max(glm::distance(_anchorPoint, oldAnchor), glm::distance(_targetPoint, oldTarget));
  const float dragged = std::min(pinStep / _segment, 1.0f);
  const float courant = std::sqrt(std::max(_courant2, 0.0f)) /
                        (kCourantTarget + (kCourantDragged - kCourantTarget) * dragged);
  // A pin that moves several segments in one step is followed in as many substeps, too.
  const float pinMove = pinStep / (kPinSegments * _segment);
  const int substeps =
      std::clamp(static_cast<int>(std::ceil(std::max(courant, pinMove))), 1, kMaxSubsteps);
  const float h = dt / static_cast<float>(substeps);
  _lastSubsteps = substeps;
  // A pin that changed its motion sharply (a start, a stop, a jump short of a teleport) tugs
  // its end of the chain through an angle no linearisation follows: each substep of this step
  // first drags the chain after it, segment by segment, and Newton finishes from there.
  const glm::vec3 anchorMove = _anchorPoint - oldAnchor;
  const glm::vec3 targetMove = _targetPoint - oldTarget;
  const float pinSpeed = std::max({glm::length(anchorMove), glm::length(targetMove),
                                   glm::length(_lastAnchorMove), glm::length(_lastTargetMove)}) /
                         dt;
  const float jerkLimit = kJerkSegments * _segment;
  _dragFromAnchor = glm::distance(anchorMove, _lastAnchorMove) > jerkLimit;
  _dragFromTarget = glm::distance(targetMove, _lastTargetMove) > jerkLimit;
  _lastAnchorMove = anchorMove;
  _lastTargetMove = targetMove;
  _courant2 = 0.0f;
  for (int s = 1; s <= substeps; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(substeps);
    if (s == substeps)
      Substep(h, _anchorPoint, _targetPoint);  // exactly on the pins at the end
    else
      Substep(h, oldAnchor + (_anchorPoint - oldAnchor) * t,
              oldTarget + (_targetPoint - oldTarget) * t);
    _courant2 =
        std::max(_courant2, _lastTension * static_cast<float>(substeps * substeps) / _segment);
  }

  const std::size_t last = _count - 1;
  _velocities[0] = (_anchorPoint - oldAnchor) / dt;
  _velocities[last] = (_targetPoint - oldTarget) / dt;
  if (_dragFromAnchor || _dragFromTarget) {
    // Dragged yarn follows what dragged it; it is not flung ahead of it.
    const float limit = kDragSpeedShare * pinSpeed;
    for (std::size_t i = 1; i < last; ++i) {
      const float speed = glm::length(_velocities[i]);
      if (speed > limit) _velocities[i] *= limit / speed;
    }
  }
  // A chain yanked harder than the iterations can hold (the avatar sets off at full speed, a
  // swing snaps the rope taut) ends the step a little longer than its rest length: that yarn
  // has come off the spool. The rope never shows more length than it has.
  float along = 0.0f;
  glm::vec3 sum = _positions[0] + _velocities[0];
  float fastest2 = glm::dot(_velocities[0], _velocities[0]);
  for (std::size_t i = 1; i < _count; ++i) {
    along += glm::distance(_positions[i - 1], _positions[i]);
    sum += _positions[i] + _velocities[i];
    fastest2 = std::max(fastest2, glm::dot(_velocities[i], _velocities[i]));
  }
  if (along > _length) {
    _length = along;
    _segment = _length / static_cast<float>(_count - 1);
  }
  // Nothing should ever get here, but a rope must never hand the renderer a NaN.
  if (!Finite(sum)) {
    LayOut();
    _courant2 = 0.0f;
    _stillSteps = 0;
    return;
  }
  // At rest this step: pins still (this step and the last), the length settled (rounding
  // lets it flicker by a hair) and every particle slower than the sleep speed.
  const bool still = anchorMove == glm::vec3(0.0f) && targetMove == glm::vec3(0.0f) &&
                     std::abs(_length - lengthBefore) <= sleepSpeed * dt && _count == countBefore &&
                     fastest2 <= sleepSpeed * sleepSpeed;
  _stillSteps = still ? _stillSteps + 1 : 0;
  if (canSleep && _stillSteps >= std::max(sleepSteps, 1)) {
    _asleep = true;
    _sleptWith = CurrentSettings();
  }
}

void Rope::Substep(float h, const glm::vec3& anchor, const glm::vec3& target) {
  const std::size_t last = _count - 1;

  // Free flight of the inner particles.
  const float keep = std::max(0.0f, 1.0f - damping * h);
  const glm::vec3 fall(0.0f, -gravity * h, 0.0f);
  for (std::size_t i = 1; i < last; ++i) {
    _previous[i] = _positions[i];
    _velocities[i] = _velocities[i] * keep + fall;
    _positions[i] += _velocities[i] * h;
    _hold[i] = 0.0f;
  }
  _positions[0] = anchor;
  _positions[last] = target;
  _hold[0] = _hold[last] = 0.0f;
  _resting.assign(_resting.size(), 0);

  // Projection. The first iteration is free of the floor, so that a rope pulled up leaves it;
  // from then on, particles the floor caught stay on it.
  if (_dragFromTarget) Drag(false);
  if (_dragFromAnchor) Drag(true);
  const int passes = std::max(iterations, 1);
  bool touching = false;
  for (int k = 0; k < passes; ++k) touching |= NewtonIteration(k > 0 && touching, k == 0);

  // Velocities from the moves; sliding on the floor loses speed to friction. A resting particle
  // that friction stops, and that the projection nudged by a mere creep, also stays where it
  // lay: those nudges would otherwise walk a draped rope across the floor, a little every step.
  // (Only a creep: holding back larger moves leaves the segments visibly off their length.)
  const float inv = 1.0f / h;
  const float grip = std::max(floorFriction, 0.0f) * gravity * h;
  const float creep = kCreepSegments * _segment;
  for (std::size_t i = 1; i < last; ++i) {
    glm::vec3 v = (_positions[i] - _previous[i]) * inv;
    if (_resting[i]) {
      v.y = std::max(v.y, 0.0f);
      const float slide = std::sqrt(v.x * v.x + v.z * v.z);
      const float scale = slide > grip ? (slide - grip) / slide : 0.0f;
      v.x *= scale;
      v.z *= scale;
      if (scale == 0.0f && slide * h < creep) {
        _positions[i].x = _previous[i].x;
        _positions[i].z = _previous[i].z;
      }
    }
    const float speed2 = glm::dot(v, v);
    if (speed2 > kMaxSpeed * kMaxSpeed) v *= kMaxSpeed / std::sqrt(speed2);
    _velocities[i] = v;
  }
}

// One Newton step on the segment lengths, then the floor catches what it pushed under. The
// chain's matrix J W J^T is tridiagonal, so the step is one Thomas solve. W is the inverse mass: 0
// on the pins, 1 elsewhere, with the vertical taken out for particles held on the floor
// (a . W_i . b = a.b - hold_i a.y b.y). Returns whether any particle rests on the floor.
bool Rope::NewtonIteration(bool useContacts, bool measureTension) {
  const std::size_t segments = _count - 1;
  if (segments < 2) return false;  // two pinned particles: nothing can move
  const std::size_t last = segments;
  glm::vec3* const p = _positions.data();
  glm::vec3* const n = _normals.data();
  float* const r = _rhs.data();
  float* const hold = _hold.data();

  for (std::size_t j = 0; j < segments; ++j) {
    const glm::vec3 d = p[j + 1] - p[j];
    const float len = std::sqrt(glm::dot(d, d));
    n[j] = len > 1e-7f ? d * (1.0f / len) : glm::vec3(0.0f, -1.0f, 0.0f);
    r[j] = _segment - len;
  }

  // The matrix: diag[j] on the diagonal, off[j] = A(j, j+1) = A(j+1, j) beside it. Each entry is
  // n_a . W_i . n_b over the particle i the two segments share (none for a pin).
  float* const diag = _diagonal.data();
  float* const off = _upper.data();
  constexpr float kEnd = kRegularization + 1.0f;  // a segment at a pin: one free particle
  constexpr float kInner = kEnd + 1.0f;
  if (useContacts) {
    // A resting particle is held on the floor only while both its segments run roughly along
    // it: under a steep segment (a pin straight above) holding it would leave that segment with
    // nothing that can move along it.
    for (std::size_t i = 1; i < last; ++i)
      hold[i] =
          _resting[i] && std::abs(n[i - 1].y) < kSteep && std::abs(n[i].y) < kSteep ? 1.0f : 0.0f;
    for (std::size_t j = 0; j < segments; ++j) {
      const glm::vec3 a = n[j];
      const float ay2 = a.y * a.y;
      float d = kRegularization;
      if (j > 0) d += 1.0f - hold[j] * ay2;
      if (j + 1 < segments) {
        d += 1.0f - hold[j + 1] * ay2;
        off[j] = hold[j + 1] * a.y * n[j + 1].y - glm::dot(a, n[j + 1]);
      }
      diag[j] = d;
    }
  } else {
    // Nothing held: every inner particle moves freely.
    for (std::size_t j = 0; j + 1 < segments; ++j) {
      diag[j] = kInner;
      off[j] = -glm::dot(n[j], n[j + 1]);
    }
    diag[0] = diag[segments - 1] = kEnd;
  }

  // Thomas algorithm from both ends at once, meeting in the middle row. Its pivots are ratios of
  // leading minors, q_j = diag_j q_{j-1} - off_{j-1}^2 q_{j-2}: that recurrence has no division
  // in it, so the one division per row stands apart and the processor overlaps them all (and
  // the elimination of the right-hand side beside them), where the textbook form waits on each
  // in turn. The minors are kept in double: every pivot lies between kRegularization and 2, and
  // a rare rescale keeps even a long chain in range.
  const std::size_t mid = segments / 2;
  const std::size_t below = segments - 1 - mid;  // rows eliminated from the bottom
  float* const gain = _gain.data();
  float* const inv = diag;  // a row's reciprocal pivot replaces its diagonal entry
  float cTop = 0.0f, dTop = 0.0f, cBottom = 0.0f, dBottom = 0.0f;
  {
    double qTop = 1.0, qTopPrev = 1.0, qBottom = 1.0, qBottomPrev = 1.0;
    for (std::size_t k = 0; k < std::max(mid, below); ++k) {
      if (k < mid) {
        const std::size_t j = k;
        const float sub = j > 0 ? off[j - 1] : 0.0f;
        const double next = diag[j] * qTop - double(sub) * double(sub) * qTopPrev;
        qTopPrev = qTop;
        qTop = next;
        if (!(std::abs(qTop) > 1e-100 && std::abs(qTop) < 1e100)) {
          qTopPrev /= qTop;
          qTop = 1.0;
        }
        const float pivot = static_cast<float>(qTopPrev / qTop);
        inv[j] = pivot;
        cTop = gain[j] = off[j] * pivot;
        dTop = r[j] = (r[j] - sub * dTop) * pivot;
      }
      if (k < below) {
        const std::size_t j = segments - 1 - k;
        const float sup = j + 1 < segments ? off[j] : 0.0f;
        const double next = diag[j] * qBottom - double(sup) * double(sup) * qBottomPrev;
        qBottomPrev = qBottom;
        qBottom = next;
        if (!(std::abs(qBottom) > 1e-100 && std::abs(qBottom) < 1e100)) {
          qBottomPrev /= qBottom;
          qBottom = 1.0;
        }
        const float pivot = static_cast<float>(qBottomPrev / qBottom);
        inv[j] = pivot;
        cBottom = gain[j] = off[j - 1] * pivot;
        dBottom = r[j] = (r[j] - sup * dBottom) * pivot;
      }
    }
  }
  {
    const float sub = mid > 0 ? off[mid - 1] : 0.0f;
    const float sup = mid + 1 < segments ? off[mid] : 0.0f;
    r[mid] = (r[mid] - sub * dTop - sup * dBottom) / (diag[mid] - sub * cTop - sup * cBottom);
  }
  // Back substitution outwards: the multipliers replace the right-hand side. The first
  // iteration carries nearly all of the step's tension (the rest are corrections), so it
  // notes the largest.
  float upward = r[mid], downward = r[mid];
  float tension = -r[mid];
  for (std::size_t k = 1; k <= std::max(mid, below); ++k) {
    if (k <= mid) {
      upward = r[mid - k] -= gain[mid - k] * upward;
      tension = std::max(tension, -upward);
    }
    if (k <= below) {
      downward = r[mid + k] -= gain[mid + k] * downward;
      tension = std::max(tension, -downward);
    }
  }
  if (measureTension) _lastTension = std::max(tension, 0.0f);

  // Moves: W_i (n_{i-1} l_{i-1} - n_i l_i), each kept within a teleport's reach so that no
  // configuration, however degenerate, can fling a particle across the floor. A particle pushed
  // into the floor rests on it.
  const float reach = teleportDistance + _segment;
  const float floorY = floorHeight + thickness * 0.5f;
  bool touching = false;
  for (std::size_t i = 1; i < last; ++i) {
    glm::vec3 move = n[i - 1] * r[i - 1] - n[i] * r[i];
    move.y *= 1.0f - hold[i];
    const float len2 = glm::dot(move, move);
    if (len2 > reach * reach) move *= reach / std::sqrt(len2);
    glm::vec3 q = p[i] + move;
    if (q.y < floorY) {
      q.y = floorY;
      _resting[i] = 1;
      touching = true;
    }
    p[i] = q;
  }
  return touching;
}

// One sweep from a pin to the other end, each segment set back to its rest length by moving
// only its far particle (follow the leader). Exact and sure-footed however far the pin moved;
// it ignores momentum, which the Newton iterations after it restore.
void Rope::Drag(bool fromAnchor) {
  const std::size_t last = _count - 1;
  auto follow = [&](std::size_t leader, std::size_t follower) {
    const glm::vec3 d = _positions[follower] - _positions[leader];
    const float len = std::sqrt(glm::dot(d, d));
    if (len > _segment && len > 1e-7f)
      _positions[follower] = _positions[leader] + d * (_segment / len);
  };
  if (fromAnchor)
    for (std::size_t i = 1; i < last; ++i) follow(i - 1, i);
  else
    for (std::size_t i = last - 1; i > 0; --i) follow(i + 1, i);
}

}  // namespace engine
