// Base of the floor-plane colliders. A collider lives in the physics world while it is enabled
// on an active object: on a Rigidbody found on its object or a parent (the shape then moves with
// that body), otherwise as a static solid or trigger of its own placed from its transform.
//
// Trigger contacts go to every component of the collider's object (and of its body's object,
// when that is a parent), enabled or not — the way the original engine delivers them, so a
// component can switch itself on in response. A collider switched off, or on an object switched
// off, ends its contacts without an Exit; switched on again it enters afresh.
//
// Configured fields (size, centre, isTrigger) are read when the collider joins the world, at the
// physics step after that (so `AddComponent<BoxCollider>()->size = …` works) and whenever its
// transform (or an ancestor's) changes; after changing one on a collider switched on earlier,
// call Refresh() (debug builds log a change made without it). The object's layer is
// followed by itself. The transform is read again only when it has changed; the body it
// moves with is looked up when it joins the world (or when a Rigidbody above it joins or leaves),
// so re-parenting under a body takes a switch off and on.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/physics/PhysicsSpace.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  // A trigger detects overlaps but stops nothing.
  bool isTrigger = false;

  ~Collider() override;

  // The collider's object's tag (what trigger handlers tell colliders apart by).
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;
  // The body this collider moves with, or null for a static one (or while switched off).
  Rigidbody* AttachedRigidbody() const { return _attached.Get(); }
  // In the physics world right now.
  bool IsInWorld() const { return _shape != 0; }
  // The shape's id in the physics space while in the world (0 otherwise).
  ShapeId Shape() const { return _shape; }

  // Applies configured fields changed while switched on, at the next physics step.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in its object's frame on the floor plane (x, z), scaled by `scale` (the
  // object's world scale). The world fills in trigger flag and layers.
  virtual ShapeDef PlaneShape(glm::vec3 scale) const = 0;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* _world = nullptr;
  ShapeId _shape = 0;
  BodyId _ownBody = 0;  // the static body of a collider without a Rigidbody
  ObjectRef<Rigidbody> _attached;
  int _index = -1;  // slot in the physics world's list
  // What the physics space was last given, to notice changes.
  ShapeDef _synced;
  // The transform's version, the world scale and the object-frame shape at the last full
  // sync: while the version holds, only the configured fields and the layer are compared.
  std::uint64_t _syncedVersion = 0;
  glm::vec3 _syncedScale{1.0f};
  ShapeDef _localShape;
  glm::vec3 _syncedPosition{0.0f};
  float _syncedAngle = 0.0f;
  glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
