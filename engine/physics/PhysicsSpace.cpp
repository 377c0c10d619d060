#include "engine/physics/PhysicsSpace.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Extra room around a moving shape's bounds in its tree (Box2D adds its own 0.1 on top).
constexpr float kMovingMargin = 0.3f;

b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}
glm::vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

// Both sides must accept each other; one refusal is enough to rule the pair out.
bool LayersMeet(const ShapeDef& a, const ShapeDef& b) {
  return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

// Box2D's own overlap test (GJK) is general and slow; the pairs a floor meets most (a circle
// against a circle or a box) have short exact forms. Boxes carry Box2D's skin, as there.
bool CirclesOverlap(const b2CircleShape& a, const b2Transform& xa, const b2CircleShape& b,
                    const b2Transform& xb) {
  const b2Vec2 d = b2Mul(xa, a.m_p) - b2Mul(xb, b.m_p);
  const float r = a.m_radius + b.m_radius;
  // Squared lengths avoid a square root. The comparison is strict: radii of 1 and 1 with centres 2
  // apart only touch and do not overlap.
  return b2Dot(d, d) < r * r;
}

bool CircleBoxOverlap(const b2CircleShape& c, const b2Transform& xc, const ShapeDef& box,
                      const b2Rot& boxTurn, const b2Transform& xb) {
  // The circle's centre in the box's own frame (body frame, then the box's offset and turn).
  const b2Vec2 inBody = b2MulT(xb, b2Mul(xc, c.m_p));
  const b2Vec2 p = b2MulT(boxTurn, inBody - b2Vec2(box.centre.x, box.centre.y));
  // The same lower limit as in BuildGeometry, so this test and the Box2D shape agree on tiny
  // boxes.
  const float hx = std::max(std::abs(box.halfExtents.x), b2_linearSlop);
  const float hy = std::max(std::abs(box.halfExtents.y), b2_linearSlop);
  // How far the centre lies outside the box on each axis, 0 when within. Half extents of 1 and a
  // centre at (1.3, 0.5) give 0.3 and 0, so radius plus skin must exceed 0.3.
  const float dx = std::max(std::abs(p.x) - hx, 0.0f);
  const float dy = std::max(std::abs(p.y) - hy, 0.0f);
  const float r = c.m_radius + b2_polygonRadius;
  return dx * dx + dy * dy < r * r;
}

}  // namespace

// --- bookkeeping ------------------------------------------------------------------------------

PhysicsSpace::PhysicsSpace() : _world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  // World gravity is zero because the plane is the floor seen from above.
  _world->SetAllowSleeping(false);
  b2BodyDef ground;  // static, at the origin
  _ground = _world->CreateBody(&ground);
}

PhysicsSpace::~PhysicsSpace() = default;

// BuildGeometry fills only the member that matches the kind, so the other one must not be read.
const b2Shape& PhysicsSpace::Shape::Geometry() const {
  if (def.kind == ShapeDef::Kind::Box) return box;
  return circle;
}

// An unknown id throws std::out_of_range here, whereas DestroyBody and RemoveShape ignore it.
PhysicsSpace::Body& PhysicsSpace::BodyRef(BodyId body) {
  return *_bodies.at(body);
}
const PhysicsSpace::Body& PhysicsSpace::BodyRef(BodyId body) const {
  return *_bodies.at(body);
}
PhysicsSpace::Shape& PhysicsSpace::ShapeRef(ShapeId shape) {
  return *_shapes.at(shape);
}
const PhysicsSpace::Shape& PhysicsSpace::ShapeRef(ShapeId shape) const {
  return *_shapes.at(shape);
}

void PhysicsSpace::EnsureB2Body(Body& b) {
  if (b.body != nullptr) return;
  b2BodyDef def;
  def.type = b.type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
  def.position = ToB2(b.pose.position);
  def.angle = b.pose.angle;
  def.fixedRotation = true;  // yaw belongs to the transform, not to the solver
  def.allowSleep = false;
  def.gravityScale = 0.0f;
  def.userData.pointer = b.id;
  b.body = _world->CreateBody(&def);
  _solverChanged = true;
}

// The solver needs the shapes of dynamic bodies (triggers as sensors, which it ignores) and the
// solid shapes of static bodies; kinematic bodies and static triggers live in our tree only.
void PhysicsSpace::SyncFixture(Shape& s) {
  Body& b = *s.body;
  const bool wanted =
      b.type == BodyType::Dynamic || (b.type == BodyType::Static && !s.def.isTrigger);
  if (!wanted) {
    if (s.fixture != nullptr) {
      s.fixture->GetBody()->DestroyFixture(s.fixture);
      s.fixture = nullptr;
      _solverChanged = true;
    }
    return;
  }
  if (b.type == BodyType::Static) {
    SyncGroundFixture(s);
    return;
  }
  EnsureB2Body(b);
  _solverChanged = true;
  if (s.fixture == nullptr) {
    b2FixtureDef fd;
    fd.shape = &s.Geometry();
    fd.density = 1.0f;
    fd.friction = 0.0f;  // the avatar slides along walls instead of sticking to them
    fd.restitution = 0.0f;
    fd.isSensor = s.def.isTrigger;
    fd.filter.categoryBits = s.def.categoryBits;
    fd.filter.maskBits = s.def.maskBits;
    fd.userData.pointer = s.id;
    s.fixture = b.body->CreateFixture(&fd);
    return;
  }
  // Reshape in place: Box2D keeps its contacts.
  if (s.def.kind == ShapeDef::Kind::Box) {
    *static_cast<b2PolygonShape*>(s.fixture->GetShape()) = s.box;
  } else {
    *static_cast<b2CircleShape*>(s.fixture->GetShape()) = s.circle;
  }
  s.fixture->SetSensor(s.def.isTrigger);
  b2Filter filter = s.fixture->GetFilterData();
  if (filter.categoryBits != s.def.categoryBits || filter.maskBits != s.def.maskBits) {
    filter.categoryBits = s.def.categoryBits;
    filter.maskBits = s.def.maskBits;
    s.fixture->SetFilterData(filter);
  }
  if (b.type == BodyType::Dynamic) b.body->ResetMassData();
  b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());  // refits its bounds
}

// A solid static shape is a fixture of the one ground body, its pose baked into its geometry:
// Box2D walks every body on every step, and a floor holds thousands of walls, posts and
// machines. Any change rebuilds the fixture; its only contacts are the solver's, which Box2D
// finds again on the next step.
void PhysicsSpace::SyncGroundFixture(Shape& s) {
  _solverChanged = true;
  if (s.fixture != nullptr) _ground->DestroyFixture(s.fixture);
  const b2Transform& xf = s.body->xf;
  b2PolygonShape box;
  b2CircleShape circle;
  if (s.def.kind == ShapeDef::Kind::Box) {
    const glm::vec2 half = glm::max(glm::abs(s.def.halfExtents), glm::vec2(b2_linearSlop));
    box.SetAsBox(half.x, half.y, b2Mul(xf, ToB2(s.def.centre)), s.body->pose.angle + s.def.angle);
  } else {
    circle.m_p = b2Mul(xf, ToB2(s.def.centre));
    circle.m_radius = s.circle.m_radius;
  }
  b2FixtureDef fd;
  fd.shape = s.def.kind == ShapeDef::Kind::Box ? static_cast<const b2Shape*>(&box) : &circle;
  fd.friction = 0.0f;  // the avatar slides along walls instead of sticking to them
  fd.restitution = 0.0f;
  fd.filter.categoryBits = s.def.categoryBits;
  fd.filter.maskBits = s.def.maskBits;
  fd.userData.pointer = s.id;
  s.fixture = _ground->CreateFixture(&fd);
}

// Dynamic and kinematic bodies share the moving tree. A proxy id means something only in the tree
// that issued it, so it must be used with the tree found here.
b2DynamicTree& PhysicsSpace::TreeOf(const Body& b) {
  return b.type == BodyType::Static ? _staticTree : _movingTree;
}
const b2DynamicTree& PhysicsSpace::TreeOf(const Body& b) const {
  return b.type == BodyType::Static ? _staticTree : _movingTree;
}

void PhysicsSpace::RefitProxy(Shape& s, const b2Transform& xf) {
  b2DynamicTree& tree = TreeOf(*s.body);
  b2AABB aabb;
  s.Geometry().ComputeAABB(&aabb, xf, 0);
  // The stored bounds are larger than the shape: one that does not turn can drift 0.4 along an
  // axis, 0.3 from the margin and 0.1 from Box2D, before it is filed again.
  if (s.proxy >= 0 && tree.GetFatAABB(s.proxy).Contains(aabb)) return;
  // Moving shapes get a wider margin than Box2D's own, so that a walker is re-filed in its tree
  // every few steps rather than every other one.
  if (s.body->type != BodyType::Static) {
    const b2Vec2 margin(kMovingMargin, kMovingMargin);
    aabb.lowerBound -= margin;
    aabb.upperBound += margin;
  }
  if (s.proxy < 0) {
    s.proxy = tree.CreateProxy(aabb, &s);
  } else {
    tree.MoveProxy(s.proxy, aabb, b2Vec2(0.0f, 0.0f));
  }
  // Reached only when the stored bounds changed, so shapes that stayed within theirs cost no new
  // pair search.
  MarkRefiled(s);
}

void PhysicsSpace::MarkRefiled(Shape& s) {
  // The flag keeps a shape from entering the list twice in one step.
  if (s.refiled) return;
  s.refiled = true;
  _refiled.push_back(&s);
}

// Drops everything that points at a shape about to be freed; its contacts end silently.
void PhysicsSpace::ForgetShape(Shape& s) {
  // Must run before the shape is freed and while its body exists: the tree is found through the
  // body, and the candidate keys are rebuilt from the ids.
  _tracker.Forget(s.id);
  if (s.proxy >= 0) TreeOf(*s.body).DestroyProxy(s.proxy);
  if (s.refiled) std::erase(_refiled, &s);
  std::erase_if(_candidates, [&](const Candidate& c) {
    if (c.a != &s && c.b != &s) return false;
    _candidateKeys.erase(std::uint64_t{c.a->id} << 32 | c.b->id);
    return true;
  });
}

void PhysicsSpace::RefitProxies(Body& b) {
  const b2Transform xf = TransformOf(b);
  for (Shape* s : b.shapes) RefitProxy(*s, xf);
}

// --- bodies -----------------------------------------------------------------------------------

BodyId PhysicsSpace::CreateBody(BodyType type, PlanePose pose) {
  const BodyId id = _nextBody++;
  auto owned = std::make_unique<Body>();
  Body& b = *owned;
  b.id = id;
  b.type = type;
  b.pose = pose;
  // `xf` is the pose in Box2D's form; the two are set together wherever the pose changes.
  b.xf.Set(ToB2(pose.position), pose.angle);
  // Made at once rather than with the first shape, because Step and the velocity methods use it
  // without a null check.
  if (type == BodyType::Dynamic) EnsureB2Body(b);
  if (type != BodyType::Static) {
    // Remembering the slot lets DestroyBody drop the body without searching the list.
    b.movingIndex = static_cast<int>(_moving.size());
    _moving.push_back(&b);
  }
  _bodies.emplace(id, std::move(owned));
  return id;
}

void PhysicsSpace::DestroyBody(BodyId body) {
  auto it = _bodies.find(body);
  if (it == _bodies.end()) return;
  Body& b = *it->second;
  for (Shape* s : b.shapes) {
    // A dynamic body's fixtures go with it; a static one's sit on the ground body.
    if (b.body == nullptr && s->fixture != nullptr) {
      _ground->DestroyFixture(s->fixture);
      _solverChanged = true;
    }
    ForgetShape(*s);
    _shapes.erase(s->id);
  }
  if (b.body != nullptr) {
    _world->DestroyBody(b.body);
    _solverChanged = true;
  }
  if (b.movingIndex >= 0) {
    const auto i = static_cast<std::size_t>(b.movingIndex);
    _moving[i] = _moving.back();
    _moving[i]->movingIndex = static_cast<int>(i);
    _moving.pop_back();
  }
  _bodies.erase(it);
}

bool PhysicsSpace::HasBody(BodyId body) const {
  return _bodies.contains(body);
}

BodyType PhysicsSpace::TypeOf(BodyId body) const {
  return BodyRef(body).type;
}

void PhysicsSpace::SetPose(BodyId body, PlanePose pose) {
  Body& b = BodyRef(body);
  b.pose = pose;
  b.xf.Set(ToB2(pose.position), pose.angle);
  if (b.body != nullptr) {
    b.body->SetTransform(ToB2(pose.position), pose.angle);
    _solverChanged = true;
  }
  if (b.type == BodyType::Static)
    for (Shape* s : b.shapes)
      if (s->fixture != nullptr) SyncGroundFixture(*s);
  RefitProxies(b);
}

PlanePose PhysicsSpace::Pose(BodyId body) const {
  return BodyRef(body).pose;
}

void PhysicsSpace::SetLinearVelocity(BodyId body, glm::vec2 velocity) {
  Body& b = BodyRef(body);
  // Only dynamic bodies have a Box2D body to take a velocity; the others ignore the call and
  // LinearVelocity reports zero for them.
  if (b.type != BodyType::Dynamic) return;
  b.body->SetLinearVelocity(ToB2(velocity));
}

glm::vec2 PhysicsSpace::LinearVelocity(BodyId body) const {
  const Body& b = BodyRef(body);
  if (b.type != BodyType::Dynamic) return glm::vec2(0.0f);
  return FromB2(b.body->GetLinearVelocity());
}

// --- shapes -----------------------------------------------------------------------------------

namespace {

// Works in the body's frame. Sizes are made positive and raised to at least b2_linearSlop, so a
// zero or negative size still gives a usable shape.
void BuildGeometry(const ShapeDef& def, b2PolygonShape& box, b2CircleShape& circle,
                   b2Rot& boxTurn) {
  if (def.kind == ShapeDef::Kind::Box) {
    const glm::vec2 half = glm::max(glm::abs(def.halfExtents), glm::vec2(b2_linearSlop));
    box.SetAsBox(half.x, half.y, ToB2(def.centre), def.angle);
    // Keeps the sine and cosine ready for CircleBoxOverlap, which would otherwise work them out
    // for each test.
    boxTurn.Set(def.angle);
  } else {
    circle.m_p = ToB2(def.centre);
    circle.m_radius = std::max(std::abs(def.radius), b2_linearSlop);
  }
}

}  // namespace

ShapeId PhysicsSpace::AddShape(BodyId body, const ShapeDef& def) {
  Body& b = BodyRef(body);
  const ShapeId id = _nextShape++;
  // Held by a unique_ptr so that its address stays put while the map grows: the body, the trees
  // and the candidate list keep plain pointers to it.
  auto owned = std::make_unique<Shape>();
  Shape& s = *owned;
  s.id = id;
  s.body = &b;
  s.def = def;
  BuildGeometry(def, s.box, s.circle, s.boxTurn);
  b.shapes.push_back(&s);
  _shapes.emplace(id, std::move(owned));
  // Geometry has to be built before this, since both the fixture and the proxy read it. The first
  // filing also marks the shape, so the next Step looks for its pairs.
  SyncFixture(s);
  RefitProxy(s, TransformOf(b));
  return id;
}

void PhysicsSpace::UpdateShape(ShapeId shape, const ShapeDef& def) {
  Shape& s = ShapeRef(shape);
  // SyncFixture casts the existing fixture's shape according to the kind, so a changed kind would
  // make that cast wrong.
  const ShapeDef::Kind kind = s.def.kind;  // a shape keeps its kind
  s.def = def;
  s.def.kind = kind;
  BuildGeometry(s.def, s.box, s.circle, s.boxTurn);
  SyncFixture(s);
  RefitProxy(s, TransformOf(*s.body));
  MarkRefiled(s);  // its trigger flag or layers may make new pairs possible
}

void PhysicsSpace::RemoveShape(ShapeId shape) {
  auto it = _shapes.find(shape);
  if (it == _shapes.end()) return;
  Shape& s = *it->second;
  Body& b = *s.body;
  if (s.fixture != nullptr) {
    s.fixture->GetBody()->DestroyFixture(s.fixture);
    _solverChanged = true;
  }
  ForgetShape(s);
  std::erase(b.shapes, &s);
  _shapes.erase(it);
}

bool PhysicsSpace::HasShape(ShapeId shape) const {
  return _shapes.contains(shape);
}
std::uint64_t PhysicsSpace::UserKey(ShapeId shape) const {
  return ShapeRef(shape).def.userKey;
}
BodyId PhysicsSpace::BodyOf(ShapeId shape) const {
  return ShapeRef(shape).body->id;
}
bool PhysicsSpace::IsTrigger(ShapeId shape) const {
  return ShapeRef(shape).def.isTrigger;
}

// --- stepping ---------------------------------------------------------------------------------

// With nothing changed in the solver's world since its last step, and every dynamic body at
// rest and touching nothing, a step would leave every body where it is (no gravity, no forces,
// no contact to resolve; the contacts found last step are found again): it is not taken.
// Box2D's step walks its bodies and contacts and reads the clock all the same, which is most of
// an idle floor's physics.
bool PhysicsSpace::SolverAtRest() const {
  if (_solverChanged) return false;
  for (const Body* b : _moving) {
    if (b->type != BodyType::Dynamic) continue;
    const b2Vec2 v = b->body->GetLinearVelocity();
    if (v.x != 0.0f || v.y != 0.0f || b->body->GetAngularVelocity() != 0.0f) return false;
    for (const b2ContactEdge* e = b->body->GetContactList(); e; e = e->next)
      if (e->contact->IsTouching()) return false;
  }
  return true;
}

void PhysicsSpace::Step(float dt) {
  if (!SolverAtRest() || dt != _lastSolverDt) {
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    _solverChanged = false;
    _lastSolverDt = dt;
  }
  ++_stepCount;
  for (Body* b : _moving) {
    if (b->type != BodyType::Dynamic) continue;
    b->xf = b->body->GetTransform();
    b->pose = {FromB2(b->xf.p), b->body->GetAngle()};
    RefitProxies(*b);
  }
  std::vector<ShapePair> pairs;
  CollectTriggerPairs(pairs);
  _events.clear();
  _tracker.Update(std::move(pairs), _events);
}

bool PhysicsSpace::Overlap(const Shape& a, const b2Transform& xa, const Shape& b,
                           const b2Transform& xb) {
  const bool circleA = a.def.kind == ShapeDef::Kind::Circle;
  const bool circleB = b.def.kind == ShapeDef::Kind::Circle;
  if (circleA && circleB) return CirclesOverlap(a.circle, xa, b.circle, xb);
  if (circleA) return CircleBoxOverlap(a.circle, xa, b.def, b.boxTurn, xb);
  // The circle must come first, so the arguments are swapped; overlap is the same either way
  // round.
  if (circleB) return CircleBoxOverlap(b.circle, xb, a.def, a.boxTurn, xa);
  return b2TestOverlap(&a.box, 0, &b.box, 0, xa, xb);
}

// Two solids do not pair here, nor do two static shapes, nor shapes of one body. At least one side
// must be a trigger, and the layers must accept each other.
bool PhysicsSpace::CanPair(const Shape& a, const Shape& b) {
  return a.body != b.body && (a.def.isTrigger || b.def.isTrigger) &&
         (a.body->type != BodyType::Static || b.body->type != BodyType::Static) &&
         LayersMeet(a.def, b.def);
}

void PhysicsSpace::FindCandidates(Shape& s) {
  struct Finder {
    PhysicsSpace* space;
    const b2DynamicTree* tree;
    Shape* self;
    bool QueryCallback(int32 proxy) {
      auto* other = static_cast<Shape*>(tree->GetUserData(proxy));
      if (!CanPair(*self, *other)) return true;
      // The smaller id goes first, so shapes 7 and 3 give the same key whichever of them is
      // searching: 3 in the upper half, 7 in the lower.
      Shape* a = self->id < other->id ? self : other;
      Shape* b = a == self ? other : self;
      // The insert fails for a pair already listed, which keeps the candidates free of duplicates.
      if (space->_candidateKeys.insert(std::uint64_t{a->id} << 32 | b->id).second) {
        space->_candidates.push_back({a, b});
      }
      return true;
    }
  };
  // Searches with the enlarged bounds. While neither shape is filed again, whether those bounds
  // meet cannot change, so a pair needs no new search.
  const b2AABB& fat = TreeOf(*s.body).GetFatAABB(s.proxy);
  // A static shape only ever pairs with moving ones.
  if (s.body->type != BodyType::Static) {
    Finder inStatic{this, &_staticTree, &s};
    _staticTree.Query(&inStatic, fat);
  }
  Finder inMoving{this, &_movingTree, &s};
  // A moving shape finds itself in this tree; CanPair drops it because the body is the same.
  _movingTree.Query(&inMoving, fat);
}

void PhysicsSpace::CollectTriggerPairs(std::vector<ShapePair>& out) {
  for (Shape* s : _refiled) {
    s->refiled = false;
    FindCandidates(*s);
  }
  _refiled.clear();
  for (std::size_t i = 0; i < _candidates.size();) {
    // Copied, because the slot may be overwritten before the last use.
    const Candidate c = _candidates[i];
    if (!b2TestOverlap(TreeOf(*c.a->body).GetFatAABB(c.a->proxy),
                       TreeOf(*c.b->body).GetFatAABB(c.b->proxy))) {
      // The key goes with the candidate; left behind, it would stop FindCandidates from listing
      // the pair when the shapes meet again.
      _candidateKeys.erase(std::uint64_t{c.a->id} << 32 | c.b->id);
      // The last candidate moves into this slot, and `i` stays put so that it is looked at next.
      _candidates[i] = _candidates.back();
      _candidates.pop_back();
      continue;
    }
    ++i;
    // Checked again because a trigger flag or layer may have changed since the pair was listed. A
    // pair that fails stays a candidate while the bounds meet.
    if (CanPair(*c.a, *c.b) &&
        Overlap(*c.a, TransformOf(*c.a->body), *c.b, TransformOf(*c.b->body))) {
      out.push_back({c.a->id, c.b->id});
    }
  }
}

// --- queries ----------------------------------------------------------------------------------

template <typename Test>
std::vector<ShapeId> PhysicsSpace::Query(glm::vec2 lo, glm::vec2 hi, bool includeTriggers,
                                         std::uint16_t maskBits, Test&& test) const {
  // Gathers shapes by their enlarged bounds only; the filters and the exact test follow once both
  // trees have been walked.
  struct Collector {
    const b2DynamicTree* tree;
    std::vector<const Shape*>* hits;
    bool QueryCallback(int32 proxy) {
      hits->push_back(static_cast<const Shape*>(tree->GetUserData(proxy)));
      return true;
    }
  };
  std::vector<const Shape*> hits;
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  for (const b2DynamicTree* tree : {&_staticTree, &_movingTree}) {
    Collector collector{tree, &hits};
    tree->Query(&collector, box);
  }
  std::vector<ShapeId> out;
  for (const Shape* s : hits) {
    // The cheap flag and layer checks come before the geometric test.
    if (!includeTriggers && s->def.isTrigger) continue;
    if ((s->def.categoryBits & maskBits) == 0) continue;
    if (test(*s, TransformOf(*s->body))) out.push_back(s->id);
  }
  // Hits arrive in tree order, which depends on how the trees were built up; sorting by id makes
  // the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<ShapeId> PhysicsSpace::OverlapPoint(glm::vec2 point, bool includeTriggers,
                                                std::uint16_t maskBits) const {
  const b2Vec2 p = ToB2(point);
  // The search box has no size, but the trees also report bounds that merely touch it.
  return Query(point, point, includeTriggers, maskBits, [&](const Shape& s, const b2Transform& xf) {
    return s.Geometry().TestPoint(xf, p);
  });
}

std::vector<ShapeId> PhysicsSpace::OverlapCircle(glm::vec2 centre, float radius,
                                                 bool includeTriggers,
                                                 std::uint16_t maskBits) const {
  b2CircleShape probe;
  // A negative radius becomes 0, so the probe shrinks to a point.
  probe.m_radius = std::max(radius, 0.0f);
  b2Transform at;
  at.Set(ToB2(centre), 0.0f);
  const glm::vec2 r(probe.m_radius);
  return Query(centre - r, centre + r, includeTriggers, maskBits,
               [&](const Shape& s, const b2Transform& xf) {
                 // The general Box2D test serves here because a hit may be a box or a circle.
                 return b2TestOverlap(&probe, 0, &s.Geometry(), 0, at, xf);
               });
}

}  // namespace engine
