// Position, rotation and scale of a game object, local to its parent. Axes follow the
// engine the game was designed on: x right, y up, z forward; a positive yaw about +y
// turns forward (0,0,1) towards +x. Euler angles are degrees, applied z, then x, then y.
//
// Version() changes whenever the world pose may have changed (a local change of this
// transform or of any ancestor, or a new parent), so whoever mirrors poses elsewhere — the
// physics space — re-reads only the transforms that moved. A change marks the transforms
// below as stale and stops at a branch that is stale already (and watched by nobody), so a
// character's root moved many times a frame visits its limbs once, not once per move; the
// stale ones renew their version and world pose when next read.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}

  GameObject& gameObject() const { return *_gameObject; }

  glm::vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Touch();
  }
  glm::quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    Touch();
  }
  glm::vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Touch();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // Approximate world scale (exact without rotated, non-uniformly scaled parents).
  glm::vec3 LossyScale() const;
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalMatrix() const;
  // World position, rotation and (lossy) scale in one walk up the chain.
  void WorldPose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
  }
  // Turn so that Forward() points at `target` (world up kept as up).
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

  Transform* Parent() const { return _parent; }
  // Keeps the world pose by default, like the original engine; `false` keeps the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& Children() const { return _children; }
  Transform* Root();
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  // Finds a direct child by name ("a/b" descends).
  Transform* Find(const std::string& path) const;

  // Grows on every change that may move this transform in the world: its own local
  // position, rotation or scale, any ancestor's, or a change of parent. Never repeats.
  std::uint64_t Version() const {
    Renew();
    return _version;
  }

  // While watched (a count: each watcher calls Watch once and Unwatch once), every change
  // of this transform or an ancestor queues it once in the world's TransformChanges.
  void Watch();
  void Unwatch();
  // Queues a watched transform as if it had changed (its owner changed something else its
  // watchers mirror, such as the object's layer).
  void NotifyWatchers();

 private:
  friend class GameObject;
  friend class World;
  friend class TransformChanges;
  void DetachFromParentForDestroy();
  // This transform changed: a new version, and everything below it is stale (their world
  // poses hang on this one).
  void Touch();
  // An ancestor changed: stale, and so is everything below; queued if watched.
  void MarkStale();
  // A stale transform (and its stale ancestors) takes a new version.
  void Renew() const {
    if (_stale) RenewChain();
  }
  void RenewChain() const;
  // Adds `count` watches to the counts of this transform and its ancestors.
  void AddWatchedBelow(int count);

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  mutable std::uint64_t _version = 1;  // mutable: a stale transform renews it when read
  // The world pose as of `_poseVersion`: read far more often than things move, and every
  // change of this transform or an ancestor bumps `_version`, so it is recomputed only then.
  mutable std::uint64_t _poseVersion = 0;
  mutable glm::vec3 _worldPosition{0.0f};
  mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 _worldScale{1.0f};
  int _watchers = 0;
  int _watchedBelow = 0;        // watches on this transform and everything below it
  mutable bool _stale = false;  // an ancestor changed since `_version` was last renewed
  bool _queued = false;         // in TransformChanges until its next Take
};

// Conversions in the original engine's convention (degrees; z, then x, then y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each angle in [0, 360)
// Smallest angle between two rotations, degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b);

}  // namespace engine
