// The physics of a World: one PhysicsSpace that colliders and rigidbodies join while they are
// enabled. Each physics step (after every component's FixedUpdate):
//   1. bodies and colliders whose transforms changed (or that were refreshed) catch up with
//      them and with their configured fields (a dynamic body moved by hand since the last step
//      is teleported); the others are not looked at,
//   2. the space steps,
//   3. dynamic bodies write their positions back to their transforms (height kept),
//   4. trigger events go out: every Exit, then every Enter, then every Stay, each in the order
//      the colliders joined the world.
// Handlers may destroy, deactivate or switch off anything: each call first checks that both
// colliders are still in the world, so nothing reaches freed memory and a contact ended by a
// handler gets no further calls.
//
// Layers: an object's layer (0-15) is its colliders' layer; IgnoreLayerCollision stops two
// layers from meeting (solids and triggers alike).
#pragma once

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class TransformChanges;

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr int kOrder = 100;
  static constexpr int kLayerCount = 16;
  static constexpr int kAllLayers = 0xFFFF;

  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(float fixedDeltaTime) override;

  // Colliders containing the point / overlapping the circle (its centre's height ignored), in
  // the order they joined the world. Transforms are synced first.
  std::vector<Collider*> OverlapPoint(const glm::vec3& point, bool includeTriggers = true,
                                      int layerMask = kAllLayers);
  std::vector<Collider*> OverlapCircle(const glm::vec3& centre, float radius,
                                       bool includeTriggers = true, int layerMask = kAllLayers);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Brings bodies and colliders up to date with their transforms (each step does this).
  // Only those whose transform changed since (TransformChanges), or that were refreshed,
  // are looked at: an unmoved collider costs nothing.
  void SyncTransforms();
  // Times a body or collider had its transform read again since this system was created
  // (joining the world included): how tests see that unmoved things are left alone.
  std::uint64_t TransformSyncCount() const { return _transformSyncs; }

  // Physics steps run since this system was created.
  std::uint64_t StepCount() const { return _space.StepCount(); }
  std::size_t ColliderCount() const { return _colliders.size(); }
  PhysicsSpace& Space() { return _space; }

  // Floor-plane conversions: world (x, z) is plane (x, y); yaw θ is plane angle −θ.
  static glm::vec2 ToPlane(const glm::vec3& world) { return {world.x, world.z}; }
  static float PlaneAngle(const glm::quat& rotation);

 private:
  friend class Collider;
  friend class Rigidbody;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  Rigidbody* BodyFor(Collider& collider) const;
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  ShapeDef DesiredShape(Collider& collider, const ShapeDef& local, Transform& frame,
                        float frameAngle) const;
  // The configured fields and the layer are what the physics space was last given.
  bool ConfiguredAsSynced(Collider& collider) const;
  // Records what a full sync of `collider` read, for the cheap check of later steps.
  void RememberSync(Collider& collider, const ShapeDef& local, glm::vec3 scale);
  void SyncBody(Rigidbody& body);
  void SyncCollider(Collider& collider);
  void WriteBack();
  void Dispatch();
  Collider* Resolve(ShapeId shape) const;
  std::uint16_t MaskFor(int layer) const;
  std::vector<Collider*> ToColliders(const std::vector<ShapeId>& shapes) const;

  PhysicsSpace _space;
  std::vector<Collider*> _colliders;  // in the world; each leaves in its OnDisable
  std::vector<Rigidbody*> _bodies;
  std::unordered_map<ShapeId, ObjectRef<Collider>> _owners;
  std::array<std::uint16_t, kLayerCount> _layerMasks;
  std::uint64_t _transformSyncs = 0;
  TransformChanges* _changes;  // the world's, made before this system so it outlives it
};

}  // namespace engine
