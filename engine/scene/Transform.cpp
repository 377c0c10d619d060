#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TransformChanges.h"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

// Brings an angle into [0, 360): -90 becomes 270. Values within 1e-4 of a full turn snap to 0, so
// rounding noise around zero does not show up as 359.9999.
static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are m[column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // With this rotation order the element equals -sin(x), which gives the pitch directly; y and z
  // then come from ratios in which cos(x) cancels.
  const float r12 = m[2][1];
  float x, y, z;
  if (std::abs(r12) < 0.99999f) {
    x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold z into y
    // Here cos(x) is almost 0 and y and z turn about the same axis, so only their combination can
    // be recovered.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // atan2 form: acos of a dot product near 1 loses most of its precision in float.
  const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  const float v = glm::length(glm::vec3(d.x, d.y, d.z));
  // q and -q are the same rotation; the absolute value picks the shorter way round, keeping the
  // result within 0 to 180.
  return glm::degrees(2.0f * std::atan2(v, std::abs(d.w)));
}

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  _localRotation = QuatFromEuler(d);
  Touch();
}

void Transform::Touch() {
  ++_version;
  if (_watchers > 0) NotifyWatchers();
  for (Transform* child : _children) child->MarkStale();
}

// Stale means "everything below is stale too": a stale branch has nothing to mark unless a
// watcher below must be queued again (a watcher reads only what it was queued for).
void Transform::MarkStale() {
  if (_stale && _watchedBelow == 0) return;
  _stale = true;
  if (_watchers > 0) NotifyWatchers();
  for (Transform* child : _children) child->MarkStale();
}

void Transform::RenewChain() const {
  if (_parent) _parent->Renew();
  ++_version;
  _stale = false;
}

void Transform::Watch() {
  ++_watchers;
  AddWatchedBelow(1);
}

void Transform::Unwatch() {
  --_watchers;
  AddWatchedBelow(-1);
}

void Transform::AddWatchedBelow(int count) {
  if (count == 0) return;
  for (Transform* t = this; t; t = t->_parent) t->_watchedBelow += count;
}

void Transform::NotifyWatchers() {
  // The flag makes several changes before the queue is taken share one entry.
  if (_watchers <= 0 || _queued) return;
  // Watchers make the queue when they start (never made here: a world tearing down its
  // systems may still move things).
  World* world = World::TryCurrent();
  TransformChanges* changes = world ? world->FindSystem<TransformChanges>() : nullptr;
  if (!changes) return;
  _queued = true;
  changes->Add(*this);
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// World pose by composing position, rotation and scale down the chain (cheaper than
// matrices, and exact unless a rotated parent is scaled non-uniformly).
void Transform::WorldPose(glm::vec3& p, glm::quat& r, glm::vec3& s) const {
  if (!_parent) {
    p = _localPosition;
    r = _localRotation;
    s = _localScale;
    return;
  }
  Renew();
  if (_poseVersion != _version) {
    glm::vec3 pp, ps;
    glm::quat pr;
    _parent->WorldPose(pp, pr, ps);
    _worldPosition = pp + pr * (ps * _localPosition);
    _worldRotation = pr * _localRotation;
    _worldScale = ps * _localScale;
    _poseVersion = _version;
  }
  p = _worldPosition;
  r = _worldRotation;
  s = _worldScale;
}

// Divides per component; a zero divisor passes the numerator through, so a flattened parent axis
// yields no infinity or NaN.
static glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
  return {b.x != 0 ? a.x / b.x : a.x, b.y != 0 ? a.y / b.y : a.y, b.z != 0 ? a.z / b.z : a.z};
}

glm::vec3 Transform::Position() const {
  if (!_parent) return _localPosition;
  glm::vec3 p, s;
  glm::quat r;
  WorldPose(p, r, s);
  return p;
}

void Transform::SetPosition(const glm::vec3& world) {
  if (!_parent) {
    _localPosition = world;
  } else {
    glm::vec3 pp, ps;
    glm::quat pr;
    _parent->WorldPose(pp, pr, ps);
    // Undoes the WorldPose steps in reverse order: move, rotation, scale. Under a parent at
    // (10,0,0), yaw 90 and scale 2, world (12,0,0) becomes (0,0,1).
    _localPosition = SafeDivide(glm::inverse(pr) * (world - pp), ps);
  }
  Touch();
}

glm::quat Transform::Rotation() const {
  glm::quat r = _localRotation;
  // Each ancestor multiplies from the left, so its rotation applies after those below it.
  for (const Transform* t = _parent; t; t = t->_parent) r = t->_localRotation * r;
  return r;
}

void Transform::SetRotation(const glm::quat& world) {
  _localRotation =
      _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : glm::normalize(world);
  Touch();
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
  SetRotation(QuatFromEuler(d));
}

glm::vec3 Transform::LossyScale() const {
  glm::vec3 sc = _localScale;
  for (const Transform* t = _parent; t; t = t->_parent) sc *= t->_localScale;
  return sc;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p, sc;
  glm::quat r;
  WorldPose(p, r, sc);
  return p + r * (sc * local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  glm::vec3 p, sc;
  glm::quat r;
  WorldPose(p, r, sc);
  return SafeDivide(glm::inverse(r) * (world - p), sc);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - Position();
  // A target within about 1e-6 units gives no usable direction, and normalizing a zero vector
  // would produce NaN, so the rotation is kept.
  if (glm::dot(dir, dir) < 1e-12f) return;
  // quatLookAtLH builds a rotation whose +z looks along dir: our forward axis.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  glm::vec3 wp, ws;
  glm::quat wr;
  WorldPose(wp, wr, ws);
  Scene* oldScene = _gameObject->GetScene();
  if (_parent) {
    _parent->AddWatchedBelow(-_watchedBelow);
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  _parent = parent;
  if (_parent) {
    _parent->_children.push_back(this);
    _parent->AddWatchedBelow(_watchedBelow);
    // Fresh under a fresh chain (the world pose above renewed this one), so that no stale
    // ancestor sits above a transform that is not.
    _parent->Renew();
  }
  _stale = false;
  if (!_parent) _gameObject->_scene = oldScene;  // a new root stays in its scene
  if (worldPositionStays) {
    if (_parent) {
      glm::vec3 pp, ps;
      glm::quat pr;
      _parent->WorldPose(pp, pr, ps);
      const glm::quat inv = glm::inverse(pr);
      _localPosition = SafeDivide(inv * (wp - pp), ps);
      _localRotation = glm::normalize(inv * wr);
      _localScale = SafeDivide(ws, ps);
    } else {
      _localPosition = wp;
      _localRotation = wr;
      _localScale = ws;
    }
  }
  // Even when the world pose stays, it now hangs on other ancestors.
  Touch();
  _gameObject->OnParentChanged();
}

void Transform::DetachFromParentForDestroy() {
  if (_parent) {
    _parent->AddWatchedBelow(-_watchedBelow);
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    _parent = nullptr;
    ++_version;  // its cached world pose hung on the parent
    _stale = false;
  }
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

// The walk starts at this transform, so it counts as its own child; null gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  const auto& sib = _parent->_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Matches the text before the first slash and hands the rest to that child. The first child with
// the name decides: if it lacks the remaining path, later siblings of the same name are not tried.
Transform* Transform::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* c : _children) {
    if (c->gameObject().Name() == head)
      return slash == std::string::npos ? c : c->Find(path.substr(slash + 1));
  }
  return nullptr;
}

}  // namespace engine
