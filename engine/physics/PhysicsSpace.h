// A Box2D world seen from the floor: the plain layer under the collider components.
//
// Coordinates are the Box2D plane: (x, y) here is (x, z) on the floor, and an angle is
// counter-clockwise in that plane (a yaw of θ about +y is an angle of −θ). Gravity is zero
// and bodies never sleep (a trigger must notice a standing avatar as well as a running one).
//
// Body kinds:
// - Static: placed by its owner (SetPose), never moved by the solver. Walls, pads, boxes.
// - Dynamic: moved by the solver from the velocity its owner sets; collides with the solid
//   shapes of static bodies. The avatar.
// - Kinematic: placed by its owner every step, pushes nothing and is pushed by nothing, but its
//   shapes take part in trigger contacts with everything. Characters walked by navigation.
//
// Trigger contacts: a pair of shapes counts when at least one of them is a trigger, at least
// one of them sits on a dynamic or kinematic body, their layers accept each other and they
// overlap at the end of the step. Step() reports Enter / Stay / Exit per pair (TriggerTracker).
//
// Inside, the Box2D world holds only what the solver needs (dynamic bodies, and the solid
// shapes of static bodies); every shape also sits in a bounding-volume tree of our own (one for
// static bodies, one for moving ones), which finds trigger pairs and answers queries. Box2D itself
// pairs a kinematic body with nothing static, and a world full of static bodies makes every solver
// step walk them all. So the solid shapes of static bodies are fixtures of one Box2D ground body,
// each placed by its own geometry.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/TriggerTracker.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

enum class BodyType { Static, Dynamic, Kinematic };

// A position and angle in the Box2D plane.
struct PlanePose {
  glm::vec2 position{0.0f};
  float angle = 0.0f;  // radians, counter-clockwise
};

// What AddShape builds. Positions are in the body's frame.
struct ShapeDef {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Circle;
  glm::vec2 centre{0.0f};
  glm::vec2 halfExtents{0.5f};  // Box
  float angle = 0.0f;           // Box: rotation in the body's frame
  float radius = 0.5f;          // Circle
  bool isTrigger = false;
  std::uint16_t categoryBits = 0x0001;  // the layers this shape is on
  std::uint16_t maskBits = 0xFFFF;      // the layers it meets
  std::uint64_t userKey = 0;            // the owner's own key, handed back by UserKey()
};

class PhysicsSpace {
 public:
  PhysicsSpace();
  ~PhysicsSpace();
  PhysicsSpace(const PhysicsSpace&) = delete;
  PhysicsSpace& operator=(const PhysicsSpace&) = delete;

  BodyId CreateBody(BodyType type, PlanePose pose);
  // Removes the body with its shapes; their contacts end without an Exit.
  void DestroyBody(BodyId body);
  bool HasBody(BodyId body) const;
  BodyType TypeOf(BodyId body) const;

  // Teleports the body (no sweep). Dynamic bodies keep their velocity.
  void SetPose(BodyId body, PlanePose pose);
  PlanePose Pose(BodyId body) const;
  // Dynamic bodies only; ignored (and zero) for the others.
  void SetLinearVelocity(BodyId body, glm::vec2 velocity);
  glm::vec2 LinearVelocity(BodyId body) const;

  ShapeId AddShape(BodyId body, const ShapeDef& def);
  // Reshapes in place (size, centre, trigger flag, layers; not the kind): contacts carry on.
  void UpdateShape(ShapeId shape, const ShapeDef& def);
  // Removes the shape; its contacts end without an Exit.
  void RemoveShape(ShapeId shape);
  bool HasShape(ShapeId shape) const;
  std::uint64_t UserKey(ShapeId shape) const;
  BodyId BodyOf(ShapeId shape) const;
  bool IsTrigger(ShapeId shape) const;

  // Advances the world by dt seconds, then works out this step's trigger events.
  void Step(float dt);
  // The events of the last Step, in TriggerTracker order. Events may name shapes removed since.
  const std::vector<TriggerEvent>& Events() const { return _events; }
  bool IsTouching(ShapeId a, ShapeId b) const { return _tracker.IsTouching(ShapePair::Of(a, b)); }

  // Shapes containing the point / overlapping the circle, in id order. Triggers only when asked.
  std::vector<ShapeId> OverlapPoint(glm::vec2 point, bool includeTriggers = true,
                                    std::uint16_t maskBits = 0xFFFF) const;
  std::vector<ShapeId> OverlapCircle(glm::vec2 centre, float radius, bool includeTriggers = true,
                                     std::uint16_t maskBits = 0xFFFF) const;

  std::size_t BodyCount() const { return _bodies.size(); }
  std::size_t ShapeCount() const { return _shapes.size(); }
  std::uint64_t StepCount() const { return _stepCount; }

 private:
  struct Shape;
  struct Body {
    BodyId id = 0;
    BodyType type = BodyType::Static;
    PlanePose pose;
    b2Transform xf;          // `pose` as Box2D has it (for dynamic bodies, as of the last step)
    b2Body* body = nullptr;  // dynamic bodies always; static ones once they have a solid shape
    std::vector<Shape*> shapes;
    int movingIndex = -1;  // slot in _moving (dynamic and kinematic bodies)
  };
  struct Shape {
    ShapeId id = 0;
    Body* body = nullptr;
    ShapeDef def;
    b2PolygonShape box;  // the one of these two that `def.kind` names
    b2CircleShape circle;
    b2Rot boxTurn;                 // the box's own turn in its body's frame
    b2Fixture* fixture = nullptr;  // in the Box2D world, when the solver needs it
    int proxy = -1;                // in its body's tree
    bool refiled = false;          // its tree bounds changed since the last step
    const b2Shape& Geometry() const;
  };
  // Two shapes whose tree bounds overlap and that could make a trigger pair: the only pairs
  // each step tests. Found when either is re-filed in its tree, dropped when the bounds part.
  struct Candidate {
    Shape* a;  // a->id < b->id
    Shape* b;
  };

  Body& BodyRef(BodyId body);
  const Body& BodyRef(BodyId body) const;
  Shape& ShapeRef(ShapeId shape);
  const Shape& ShapeRef(ShapeId shape) const;
  const b2Transform& TransformOf(const Body& body) const { return body.xf; }
  void EnsureB2Body(Body& body);
  void SyncFixture(Shape& shape);
  void SyncGroundFixture(Shape& shape);
  void RefitProxies(Body& body);
  void RefitProxy(Shape& shape, const b2Transform& xf);
  static bool Overlap(const Shape& a, const b2Transform& xa, const Shape& b, const b2Transform& xb);
  static bool CanPair(const Shape& a, const Shape& b);
  void MarkRefiled(Shape& shape);
  void FindCandidates(Shape& shape);
  void ForgetShape(Shape& shape);
  void CollectTriggerPairs(std::vector<ShapePair>& out);
  bool SolverAtRest() const;
  template <typename Test>
  std::vector<ShapeId> Query(glm::vec2 lo, glm::vec2 hi, bool includeTriggers,
                             std::uint16_t maskBits, Test&& test) const;

  std::unique_ptr<b2World> _world;
  b2Body* _ground = nullptr;  // holds the solid shapes of every static body
  // Static shapes barely move, so their tree stays well shaped; moving ones churn their own.
  b2DynamicTree _staticTree;
  b2DynamicTree _movingTree;
  b2DynamicTree& TreeOf(const Body& body);
  const b2DynamicTree& TreeOf(const Body& body) const;
  std::unordered_map<BodyId, std::unique_ptr<Body>> _bodies;
  std::unordered_map<ShapeId, std::unique_ptr<Shape>> _shapes;  // tree proxies point at these
  std::vector<Body*> _moving;
  std::vector<Shape*> _refiled;
  std::vector<Candidate> _candidates;
  std::unordered_set<std::uint64_t> _candidateKeys;
  TriggerTracker _tracker;
  std::vector<TriggerEvent> _events;
  BodyId _nextBody = 1;
  ShapeId _nextShape = 1;
  std::uint64_t _stepCount = 0;
  // Something in the Box2D world (a body, a fixture, a pose) changed since its last step.
  bool _solverChanged = true;
  float _lastSolverDt = 0.0f;  // the step length Box2D last took (it keeps the last inverse)
};

}  // namespace engine
