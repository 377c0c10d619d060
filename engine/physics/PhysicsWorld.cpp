/*
 * Keeps Collider and Rigidbody components matched with the shapes and bodies of a PhysicsSpace.
 * Each collider in the world owns one shape, placed on the body of the nearest Rigidbody at or
 * above it, or else on a static body of its own. A fixed step reads changed transforms into the
 * space, advances it, writes dynamic positions back and then calls the trigger handlers. Versions
 * and copies of the last synced values let unchanged objects be skipped, and a map from shape id
 * to collider turns the space's answers back into components.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TransformChanges.h"

namespace engine {

namespace {

// A dynamic body's transform counts as moved by hand beyond this (write-backs through a parent
// come back with rounding).
constexpr float kMovedEpsilon = 1e-4f;

// Exact comparison, with userKey left out. A difference from rounding costs no more than an extra
// UpdateShape.
bool SameShape(const ShapeDef& a, const ShapeDef& b) {
  return a.kind == b.kind && a.centre == b.centre && a.halfExtents == b.halfExtents &&
         a.angle == b.angle && a.radius == b.radius && a.isTrigger == b.isTrigger &&
         a.categoryBits == b.categoryBits && a.maskBits == b.maskBits;
}

// Counter-clockwise in the plane: (1, 0) turned by π/2 becomes (0, 1).
glm::vec2 Rotate(glm::vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Moved(glm::vec2 a, glm::vec2 b) {
  return std::abs(a.x - b.x) > kMovedEpsilon || std::abs(a.y - b.y) > kMovedEpsilon;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _changes(&World::Current().GetSystem<TransformChanges>()) {
  // Until told otherwise, every layer meets every other.
  _layerMasks.fill(0xFFFF);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects normally leave before the systems go; whatever is left must not call back.
  for (Collider* c : _colliders) {
    // With _world null, a later Remove() returns at its first check instead of reaching into this
    // object.
    c->_world = nullptr;
    c->_shape = 0;
    c->_ownBody = 0;
    c->_index = -1;
  }
  for (Rigidbody* b : _bodies) {
    b->_world = nullptr;
    b->_body = 0;
    b->_index = -1;
  }
}

// Projects the forward axis onto the floor, so roll about that axis has no effect. A yaw of 90°
// about +y turns forward to (1, 0, 0); atan2(1, 0) is π/2, and the result is −π/2, the sign the
// plane's counter-clockwise angles need.
float PhysicsWorld::PlaneAngle(const glm::quat& rotation) {
  const glm::vec3 f = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  if (f.x == 0.0f && f.z == 0.0f) return 0.0f;  // looking straight up or down
  return -std::atan2(f.x, f.z);
}

std::uint16_t PhysicsWorld::MaskFor(int layer) const {
  return _layerMasks[static_cast<std::size_t>(layer) % kLayerCount];
}

// Keeps the table symmetric: ignoring layers 1 and 3 clears bit 3 in mask 1 and bit 1 in mask 3.
// GetIgnoreLayerCollision relies on this and reads one direction only.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  const int a = layerA % kLayerCount;
  const int b = layerB % kLayerCount;
  auto set = [&](int of, int bit) {
    if (ignore) {
      _layerMasks[of] = static_cast<std::uint16_t>(_layerMasks[of] & ~(1u << bit));
    } else {
      _layerMasks[of] = static_cast<std::uint16_t>(_layerMasks[of] | (1u << bit));
    }
  };
  set(a, b);
  set(b, a);
  // Each shape carries its own copy of its mask, so the colliders have to be looked at again;
  // SyncCollider then finds the masks that differ from the table.
  for (Collider* c : _colliders) c->transform().NotifyWatchers();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return (MaskFor(layerA) & (1u << (layerB % kLayerCount))) == 0;
}

// --- membership ---------------------------------------------------------------------------

Rigidbody* PhysicsWorld::BodyFor(Collider& collider) const {
  // Walks upwards from the collider's own object, so the nearest body wins. Null means the
  // collider needs a static body of its own.
  for (Transform* t = &collider.transform(); t != nullptr; t = t->Parent()) {
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
      if (rb->_world == this && rb->_body != 0) return rb;
    }
  }
  return nullptr;
}

// Turns the collider's local shape into the one the space should hold, expressed in the frame of
// the body that carries it. Trigger flag and layer bits are taken afresh from the component,
// whatever `local` has in them.
ShapeDef PhysicsWorld::DesiredShape(Collider& c, const ShapeDef& local, Transform& frame,
                                    float frameAngle) const {
  Transform& own = c.transform();
  ShapeDef def = local;
  if (&frame != &own) {
    // A collider on a child of its body: place the shape in the body's frame.
    const float ownAngle = PlaneAngle(own.Rotation());
    const float rel = ownAngle - frameAngle;
    // The world offset is turned back by the body's angle. With the body at (2, 0) turned π/2 and
    // the child at (5, 0), the offset (3, 0) becomes (0, −3) in the body's frame.
    const glm::vec2 offset =
        Rotate(ToPlane(own.Position()) - ToPlane(frame.Position()), -frameAngle);
    def.centre = offset + Rotate(def.centre, rel);
    def.angle += rel;
  }
  const int layer = c.gameObject().Layer();
  def.isTrigger = c.isTrigger;
  // A single bit per shape; ConfiguredAsSynced has to derive it the same way, or its comparison
  // would never match.
  def.categoryBits = static_cast<std::uint16_t>(1u << (static_cast<unsigned>(layer) % kLayerCount));
  def.maskBits = MaskFor(layer);
  return def;
}

// Stores what the early-out in SyncCollider compares against. The placed shape (_synced) and the
// pose are stored by the callers.
void PhysicsWorld::RememberSync(Collider& c, const ShapeDef& local, glm::vec3 scale) {
  ++_transformSyncs;
  c._syncedVersion = c.transform().Version();
  c._syncedScale = scale;
  c._localShape = local;
}

// Builds the shape from scratch under a new id. Afterwards the collider has either _attached or
// _ownBody set, and SyncCollider depends on that to choose its path.
void PhysicsWorld::Attach(Collider& c) {
  Rigidbody* rb = BodyFor(c);
  Transform& t = c.transform();
  const glm::vec3 scale = t.LossyScale();
  const ShapeDef local = c.PlaneShape(scale);
  RememberSync(c, local, scale);
  if (rb != nullptr) {
    Transform& frame = rb->transform();
    // _syncedAngle is the angle the space's body was last given, so the shape is placed relative
    // to that.
    const ShapeDef def = DesiredShape(c, local, frame, rb->_syncedAngle);
    c._attached = rb;
    c._shape = _space.AddShape(rb->_body, def);
    c._synced = def;
  } else {
    const glm::vec3 pos = t.Position();
    const glm::quat rot = t.Rotation();
    const float angle = PlaneAngle(rot);
    const ShapeDef def = DesiredShape(c, local, t, angle);
    c._ownBody = _space.CreateBody(BodyType::Static, {ToPlane(pos), angle});
    c._shape = _space.AddShape(c._ownBody, def);
    c._synced = def;
    c._syncedPosition = pos;
    c._syncedRotation = rot;
    c._syncedAngle = angle;
  }
  _owners[c._shape] = ObjectRef<Collider>(&c);
}

// Leaves the collider in _colliders with _world set, so that a change of body can be done as
// Detach followed by Attach.
void PhysicsWorld::Detach(Collider& c) {
  if (c._shape != 0) {
    _owners.erase(c._shape);
    _space.RemoveShape(c._shape);  // no Exit: switching off is not leaving
  }
  if (c._ownBody != 0) _space.DestroyBody(c._ownBody);
  c._shape = 0;
  c._ownBody = 0;
  c._attached.Reset();
}

void PhysicsWorld::Add(Collider& c) {
  if (c._world != nullptr) return;
  c.transform().Watch();
  c._world = this;
  c._index = static_cast<int>(_colliders.size());
  _colliders.push_back(&c);
  Attach(c);
  // Fields are often set right after AddComponent switched it on: look again at the next step.
  c.Refresh();
}

void PhysicsWorld::Remove(Collider& c) {
  if (c._world != this) return;
  Detach(c);
  const auto i = static_cast<std::size_t>(c._index);
  // Swap with the last entry: removing index 1 of four moves entry 3 into slot 1 and renumbers it.
  // If c is itself the last, it is renumbered to its own slot, so its index must be cleared only
  // afterwards.
  _colliders[i] = _colliders.back();
  _colliders[i]->_index = static_cast<int>(i);
  _colliders.pop_back();
  c._index = -1;
  c._world = nullptr;
  c.transform().Unwatch();
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb._world != nullptr) return;
  Transform& t = rb.transform();
  const glm::vec3 pos = t.Position();
  const glm::quat rot = t.Rotation();
  const float angle = PlaneAngle(rot);
  t.Watch();
  rb._world = this;
  rb._builtKinematic = rb.isKinematic;
  rb._body = _space.CreateBody(rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic,
                               {ToPlane(pos), angle});
  rb._writtenPosition = pos;
  rb._syncedRotation = rot;
  rb._syncedAngle = angle;
  rb._syncedVersion = t.Version();
  ++_transformSyncs;
  rb._index = static_cast<int>(_bodies.size());
  _bodies.push_back(&rb);
  // Hands over the velocity set or saved while there was no body; the space ignores it for a
  // kinematic one.
  _space.SetLinearVelocity(rb._body, ToPlane(rb._velocity));
  // Colliders already in the world below this body now move with it.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
    // A collider with a nearer body of its own keeps it; only those whose nearest body has changed
    // are rebuilt.
    if (c->_world == this && BodyFor(*c) != c->_attached.Get()) {
      Detach(*c);
      Attach(*c);
    }
  }
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb._world != this) return;
  // Must be read before _body is cleared; Add() gives it to the next body, so a rebuild between
  // dynamic and kinematic passes through here.
  rb._velocity = rb.Velocity();
  const BodyId body = rb._body;
  rb._body = 0;  // BodyFor no longer finds it
  const auto i = static_cast<std::size_t>(rb._index);
  _bodies[i] = _bodies.back();
  _bodies[i]->_index = static_cast<int>(i);
  _bodies.pop_back();
  rb._index = -1;
  rb._world = nullptr;
  rb.transform().Unwatch();
  // Only colliders attached to this very body are affected, not those below it that ride on a
  // nearer one.
  std::vector<Collider*> riders;
  for (Collider* c : _colliders) {
    if (c->_attached.Get() == &rb) riders.push_back(c);
  }
  for (Collider* c : riders) {
    Detach(*c);
    Attach(*c);  // onto a body further up, or static
  }
  // Comes last because destroying a body takes its shapes along; by now the riders have moved
  // theirs elsewhere.
  _space.DestroyBody(body);
}

// --- stepping -------------------------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody& rb) {
  Transform& t = rb.transform();
  // Equal versions mean nothing has touched the transform since the last sync or WriteBack.
  if (t.Version() == rb._syncedVersion) return;
  ++_transformSyncs;
  rb._syncedVersion = t.Version();
  const glm::vec3 pos = t.Position();
  const glm::quat rot = t.Rotation();
  const bool turned = rot != rb._syncedRotation;
  // Measured from the last position exchanged with the space, which stays put when a move is too
  // small. A kinematic body creeping 0.00006 per step is therefore skipped once and placed at
  // 0.00012, rather than never. Height is ignored, as the plane has none.
  if (turned || Moved(ToPlane(pos), ToPlane(rb._writtenPosition))) {
    if (turned) {
      rb._syncedRotation = rot;
      rb._syncedAngle = PlaneAngle(rot);
    }
    _space.SetPose(rb._body, {ToPlane(pos), rb._syncedAngle});
    rb._writtenPosition = pos;
  }
}

void PhysicsWorld::SyncCollider(Collider& c) {
  Transform& t = c.transform();
  // Unmoved: only the configured fields or the layer can have changed.
  if (t.Version() == c._syncedVersion && ConfiguredAsSynced(c)) return;
  const glm::vec3 scale = t.LossyScale();
  const ShapeDef local = c.PlaneShape(scale);
  RememberSync(c, local, scale);
  ShapeDef def;
  if (c._ownBody != 0) {
    const glm::vec3 pos = t.Position();
    const glm::quat rot = t.Rotation();
    const bool turned = rot != c._syncedRotation;
    // Compared exactly, without the tolerance bodies get: static colliders are never written back,
    // so there is no rounding to absorb.
    if (turned || pos != c._syncedPosition) {
      if (turned) {
        c._syncedRotation = rot;
        c._syncedAngle = PlaneAngle(rot);
      }
      _space.SetPose(c._ownBody, {ToPlane(pos), c._syncedAngle});
      c._syncedPosition = pos;
    }
    def = DesiredShape(c, local, t, c._syncedAngle);
  } else {
    Transform& frame = c._attached->transform();
    // The body's angle matters only to a collider on a child of the body's object.
    const float frameAngle = &frame == &t ? 0.0f : c._attached->_syncedAngle;
    def = DesiredShape(c, local, frame, frameAngle);
  }
  // A collider on the moving body's own object comes out with the same shape, since the body's
  // pose already carries the movement, and the space is left alone.
  if (!SameShape(def, c._synced)) {
    _space.UpdateShape(c._shape, def);
    c._synced = def;
  }
}

void PhysicsWorld::SyncTransforms() {
  // A body switched between dynamic and kinematic is rebuilt (its colliders enter afresh).
  std::vector<Rigidbody*> rebuild;
  // Collected first, because Remove() and Add() reorder _bodies.
  for (Rigidbody* rb : _bodies) {
    if (rb->isKinematic != rb->_builtKinematic) rebuild.push_back(rb);
  }
  for (Rigidbody* rb : rebuild) {
    Remove(*rb);
    Add(*rb);
  }
  // Only what moved (or was refreshed) since the last sync; bodies first, as a collider on a
  // body is placed in the body's frame.
  const std::vector<ObjectRef<Transform>> changed = _changes->Take();
  for (const auto& ref : changed)
    if (Transform* t = ref.Get())
      for (const auto& component : t->gameObject().Components())
        if (auto* rb = ComponentCast<Rigidbody>(component.get()); rb && rb->_world == this)
          SyncBody(*rb);
  for (const auto& ref : changed)
    if (Transform* t = ref.Get())
      for (const auto& component : t->gameObject().Components())
        if (auto* c = ComponentCast<Collider>(component.get()); c && c->_world == this)
          SyncCollider(*c);
#ifndef NDEBUG
  // Debug builds look at every collider: a configured field changed while switched on, with
  // no Refresh(), would be missed by release builds.
  for (Collider* c : _colliders) {
    if (c->transform().Version() != c->_syncedVersion || ConfiguredAsSynced(*c)) continue;
    Log::Error("the collider of '{}' changed a configured field without Refresh()",
               c->gameObject().Name());
  }
#endif
}

bool PhysicsWorld::ConfiguredAsSynced(Collider& c) const {
  const int layer = c.gameObject().Layer();
  const auto category =
      static_cast<std::uint16_t>(1u << (static_cast<unsigned>(layer) % kLayerCount));
  // Rebuilds the local shape with the remembered scale, which is valid only while the transform's
  // version is unchanged; callers check that first. It is compared with _localShape because
  // _synced is in the body's frame.
  return c.isTrigger == c._synced.isTrigger && category == c._synced.categoryBits &&
         MaskFor(layer) == c._synced.maskBits &&
         SameShape(c.PlaneShape(c._syncedScale), c._localShape);
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : _bodies) {
    // Kinematic bodies follow their transform, not the reverse. The flag the body was built with
    // is used, as isKinematic may have been switched since.
    if (rb->_builtKinematic) continue;
    Transform& t = rb->transform();
    const glm::vec2 p = _space.Pose(rb->_body).position;
    // The plane's y is the world's z and height is kept: (3, 7) at height 1.5 gives (3, 1.5, 7).
    // Rotation is not written.
    const glm::vec3 pos(p.x, t.Position().y, p.y);
    t.SetPosition(pos);
    rb->_writtenPosition = pos;
    rb->_syncedVersion = t.Version();  // our own write: nothing to read back next step
  }
}

// Null when the shape was removed, its collider is gone, or the collider now has another shape, so
// stale ids from old events drop out here.
Collider* PhysicsWorld::Resolve(ShapeId shape) const {
  auto it = _owners.find(shape);
  if (it == _owners.end()) return nullptr;
  Collider* c = it->second.Get();
  return c != nullptr && c->_shape == shape ? c : nullptr;
}

void PhysicsWorld::Dispatch() {
  // A copy: a handler that switches a collider on adds nothing here, but may add to the space.
  const std::vector<TriggerEvent> events = _space.Events();
  // Weak references gathered before any call, since a handler may add or destroy components while
  // the list is being walked.
  std::vector<ObjectRef<Component>> receivers;
  for (const TriggerEvent& e : events) {
    for (int side = 0; side < 2; ++side) {
      const ShapeId selfShape = side == 0 ? e.pair.a : e.pair.b;
      const ShapeId otherShape = side == 0 ? e.pair.b : e.pair.a;
      Collider* self = Resolve(selfShape);
      Collider* other = Resolve(otherShape);
      // Ends both sides of the event: the contact needs both colliders.
      if (self == nullptr || other == nullptr) break;
      const ObjectRef<Collider> selfRef(self);
      const ObjectRef<Collider> otherRef(other);
      // Still the same contact: both alive and in the world under the same shapes.
      const auto contactHolds = [&] {
        const Collider* s = selfRef.Get();
        const Collider* o = otherRef.Get();
        return s != nullptr && o != nullptr && s->_shape == selfShape && o->_shape == otherShape;
      };

      receivers.clear();
      for (const auto& comp : self->gameObject().Components()) receivers.emplace_back(comp.get());
      Rigidbody* rb = self->AttachedRigidbody();
      // A body on the collider's own object is already covered by the loop above; adding it again
      // would call its handlers twice.
      if (rb != nullptr && &rb->gameObject() != &self->gameObject()) {
        for (const auto& comp : rb->gameObject().Components()) receivers.emplace_back(comp.get());
      }
      for (const ObjectRef<Component>& ref : receivers) {
        // Re-checked before every call: the previous handler may have ended the contact.
        if (!contactHolds()) break;
        Component* receiver = ref.Get();
        if (receiver == nullptr) continue;
        switch (e.kind) {
          case TriggerEvent::Kind::Enter:
            receiver->OnTriggerEnter(*otherRef.Get());
            break;
          case TriggerEvent::Kind::Stay:
            receiver->OnTriggerStay(*otherRef.Get());
            break;
          case TriggerEvent::Kind::Exit:
            receiver->OnTriggerExit(*otherRef.Get());
            break;
        }
      }
    }
  }
}

// The order matters: the space must start from current transforms, and handlers must see the
// positions of this step. Whatever they move is picked up by the next sync.
void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  SyncTransforms();
  _space.Step(fixedDeltaTime);
  WriteBack();
  Dispatch();
}

// --- queries --------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::ToColliders(const std::vector<ShapeId>& shapes) const {
  std::vector<Collider*> out;
  out.reserve(shapes.size());
  for (ShapeId s : shapes) {
    // Keeps the space's id order and leaves out shapes without a current owner.
    if (Collider* c = Resolve(s)) out.push_back(c);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(const glm::vec3& point, bool includeTriggers,
                                                  int layerMask) {
  // Objects moved since the last step are found where they are now. The space is not stepped, so
  // no trigger events arise.
  SyncTransforms();
  // Only the low 16 bits of the mask count; −1 becomes 0xFFFF, which is every layer.
  return ToColliders(
      _space.OverlapPoint(ToPlane(point), includeTriggers, static_cast<std::uint16_t>(layerMask)));
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(const glm::vec3& centre, float radius,
                                                   bool includeTriggers, int layerMask) {
  SyncTransforms();
  // Height is dropped, so the circle acts as an endless upright cylinder: a centre of (2, 9, 3)
  // tests around (2, 3).
  return ToColliders(_space.OverlapCircle(ToPlane(centre), radius, includeTriggers,
                                          static_cast<std::uint16_t>(layerMask)));
}

}  // namespace engine
