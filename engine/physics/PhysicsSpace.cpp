#include "engine/physics/PhysicsSpace.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}
glm::vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

bool FiltersMeet(const b2Filter& a, const b2Filter& b) {
  return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

}  // namespace

PhysicsSpace::PhysicsSpace() : _world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  _world->SetAllowSleeping(false);
}

PhysicsSpace::~PhysicsSpace() = default;

PhysicsSpace::Body& PhysicsSpace::BodyRef(BodyId body) {
  return _bodies.at(body);
}
const PhysicsSpace::Body& PhysicsSpace::BodyRef(BodyId body) const {
  return _bodies.at(body);
}
const PhysicsSpace::Shape& PhysicsSpace::ShapeRef(ShapeId shape) const {
  return *_shapes.at(shape);
}

BodyId PhysicsSpace::CreateBody(BodyType type, PlanePose pose) {
  b2BodyDef def;
  // Kinematic bodies are dynamic inside: Box2D pairs kinematic bodies with nothing static.
  def.type = type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.fixedRotation = true;  // yaw belongs to the transform, not to the solver
  def.allowSleep = false;
  def.gravityScale = 0.0f;
  def.bullet = false;
  const BodyId id = _nextBody++;
  def.userData.pointer = id;
  _bodies[id] = Body{_world->CreateBody(&def), type, {}};
  return id;
}

void PhysicsSpace::DestroyBody(BodyId body) {
  auto it = _bodies.find(body);
  if (it == _bodies.end()) return;
  for (ShapeId s : it->second.shapes) {
    _tracker.Forget(s);
    _shapes.erase(s);
  }
  _world->DestroyBody(it->second.body);
  _bodies.erase(it);
}

bool PhysicsSpace::HasBody(BodyId body) const {
  return _bodies.contains(body);
}

BodyType PhysicsSpace::TypeOf(BodyId body) const {
  return BodyRef(body).type;
}

void PhysicsSpace::SetPose(BodyId body, PlanePose pose) {
  BodyRef(body).body->SetTransform(ToB2(pose.position), pose.angle);
}

PlanePose PhysicsSpace::Pose(BodyId body) const {
  const b2Body* b = BodyRef(body).body;
  return {FromB2(b->GetPosition()), b->GetAngle()};
}

void PhysicsSpace::SetLinearVelocity(BodyId body, glm::vec2 velocity) {
  Body& b = BodyRef(body);
  if (b.type != BodyType::Dynamic) return;
  b.body->SetLinearVelocity(ToB2(velocity));
}

glm::vec2 PhysicsSpace::LinearVelocity(BodyId body) const {
  const Body& b = BodyRef(body);
  if (b.type != BodyType::Dynamic) return glm::vec2(0.0f);
  return FromB2(b.body->GetLinearVelocity());
}

namespace {

void ShapeBox(b2PolygonShape& box, const ShapeDef& def) {
  const glm::vec2 half = glm::max(glm::abs(def.halfExtents), glm::vec2(b2_linearSlop));
  box.SetAsBox(half.x, half.y, ToB2(def.centre), def.angle);
}

void ShapeCircle(b2CircleShape& circle, const ShapeDef& def) {
  circle.m_p = ToB2(def.centre);
  circle.m_radius = std::max(std::abs(def.radius), b2_linearSlop);
}

}  // namespace

ShapeId PhysicsSpace::AddShape(BodyId body, const ShapeDef& def) {
  Body& b = BodyRef(body);
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef fd;
  if (def.kind == ShapeDef::Kind::Box) {
    ShapeBox(box, def);
    fd.shape = &box;
  } else {
    ShapeCircle(circle, def);
    fd.shape = &circle;
  }
  fd.density = 1.0f;
  fd.friction = 0.0f;  // the avatar slides along walls instead of sticking to them
  fd.restitution = 0.0f;
  fd.isSensor = def.isTrigger || b.type == BodyType::Kinematic;
  fd.filter.categoryBits = def.categoryBits;
  fd.filter.maskBits = def.maskBits;

  const ShapeId id = _nextShape++;
  auto shape = std::make_unique<Shape>();
  shape->kind = def.kind;
  shape->id = id;
  shape->body = body;
  shape->isTrigger = def.isTrigger;
  shape->userKey = def.userKey;
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(shape.get());
  shape->fixture = b.body->CreateFixture(&fd);
  b.shapes.push_back(id);
  _shapes.emplace(id, std::move(shape));
  return id;
}

void PhysicsSpace::UpdateShape(ShapeId shape, const ShapeDef& def) {
  Shape& s = *_shapes.at(shape);
  Body& b = BodyRef(s.body);
  b2Fixture* f = s.fixture;
  if (s.kind == ShapeDef::Kind::Box) {
    ShapeBox(*static_cast<b2PolygonShape*>(f->GetShape()), def);
  } else {
    ShapeCircle(*static_cast<b2CircleShape*>(f->GetShape()), def);
  }
  f->SetSensor(def.isTrigger || b.type == BodyType::Kinematic);
  b2Filter filter = f->GetFilterData();
  if (filter.categoryBits != def.categoryBits || filter.maskBits != def.maskBits) {
    filter.categoryBits = def.categoryBits;
    filter.maskBits = def.maskBits;
    f->SetFilterData(filter);
  }
  s.isTrigger = def.isTrigger;
  s.userKey = def.userKey;
  if (b.type != BodyType::Static) b.body->ResetMassData();
  // Re-fits the shape's bounds in the broad phase.
  b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
}

void PhysicsSpace::RemoveShape(ShapeId shape) {
  auto it = _shapes.find(shape);
  if (it == _shapes.end()) return;
  Body& b = BodyRef(it->second->body);
  b.body->DestroyFixture(it->second->fixture);
  std::erase(b.shapes, shape);
  _tracker.Forget(shape);
  _shapes.erase(it);
}

bool PhysicsSpace::HasShape(ShapeId shape) const {
  return _shapes.contains(shape);
}
std::uint64_t PhysicsSpace::UserKey(ShapeId shape) const {
  return ShapeRef(shape).userKey;
}
BodyId PhysicsSpace::BodyOf(ShapeId shape) const {
  return ShapeRef(shape).body;
}
bool PhysicsSpace::IsTrigger(ShapeId shape) const {
  return ShapeRef(shape).isTrigger;
}

void PhysicsSpace::Step(float dt) {
  _world->Step(dt, kVelocityIterations, kPositionIterations);
  ++_stepCount;
  std::vector<ShapePair> pairs;
  CollectTriggerPairs(pairs);
  _events.clear();
  _tracker.Update(std::move(pairs), _events);
}

void PhysicsSpace::CollectTriggerPairs(std::vector<ShapePair>& out) {
  // After a step Box2D holds a contact for every pair whose enlarged bounds overlap, new ones
  // included; its own "touching" flag lags one step behind the positions, so overlap is tested
  // here against the final transforms.
  for (b2Contact* c = _world->GetContactList(); c != nullptr; c = c->GetNext()) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    const auto* sa = reinterpret_cast<const Shape*>(fa->GetUserData().pointer);
    const auto* sb = reinterpret_cast<const Shape*>(fb->GetUserData().pointer);
    if (!sa->isTrigger && !sb->isTrigger) continue;
    if (!FiltersMeet(fa->GetFilterData(), fb->GetFilterData())) continue;
    if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                       fb->GetBody()->GetTransform())) {
      continue;
    }
    out.push_back(ShapePair::Of(sa->id, sb->id));
  }
}

template <typename Test>
std::vector<ShapeId> PhysicsSpace::Query(glm::vec2 lo, glm::vec2 hi, bool includeTriggers,
                                         std::uint16_t maskBits, Test&& test) const {
  struct Callback : b2QueryCallback {
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* f) override {
      hits.push_back(f);
      return true;
    }
  } cb;
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  _world->QueryAABB(&cb, box);
  std::vector<ShapeId> out;
  for (b2Fixture* f : cb.hits) {
    const auto* s = reinterpret_cast<const Shape*>(f->GetUserData().pointer);
    if (!includeTriggers && s->isTrigger) continue;
    if ((f->GetFilterData().categoryBits & maskBits) == 0) continue;
    if (test(f)) out.push_back(s->id);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<ShapeId> PhysicsSpace::OverlapPoint(glm::vec2 point, bool includeTriggers,
                                                std::uint16_t maskBits) const {
  const b2Vec2 p = ToB2(point);
  return Query(point, point, includeTriggers, maskBits,
               [&](const b2Fixture* f) { return f->TestPoint(p); });
}

std::vector<ShapeId> PhysicsSpace::OverlapCircle(glm::vec2 centre, float radius,
                                                 bool includeTriggers,
                                                 std::uint16_t maskBits) const {
  b2CircleShape probe;
  probe.m_radius = std::max(radius, 0.0f);
  b2Transform at;
  at.Set(ToB2(centre), 0.0f);
  const glm::vec2 r(probe.m_radius);
  return Query(centre - r, centre + r, includeTriggers, maskBits, [&](const b2Fixture* f) {
    return b2TestOverlap(&probe, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
  });
}

}  // namespace engine
