// Turns the set of overlapping trigger pairs of each physics step into Enter / Stay / Exit
// events. Pairs are keyed by shape ids, never by pointers, so a shape that goes away simply
// stops appearing; Forget() drops it without an Exit (switching a collider off is not leaving).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One collision shape inside a PhysicsSpace. Ids grow with every shape created and are never
// reused, so sorting by id is sorting by creation order.
using ShapeId = std::uint32_t;
// One body inside a PhysicsSpace; same rules as ShapeId.
using BodyId = std::uint32_t;

// An unordered pair of shapes, stored with a < b.
struct ShapePair {
  ShapeId a = 0;
  ShapeId b = 0;

  static ShapePair Of(ShapeId x, ShapeId y) { return x < y ? ShapePair{x, y} : ShapePair{y, x}; }
  bool Contains(ShapeId id) const { return a == id || b == id; }
  friend bool operator==(const ShapePair&, const ShapePair&) = default;
  friend auto operator<=>(const ShapePair&, const ShapePair&) = default;
};

struct TriggerEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  ShapePair pair;
  friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

class TriggerTracker {
 public:
  // Feeds the pairs overlapping at the end of this step (any order, duplicates allowed) and
  // appends this step's events to `out`: every Exit first, then every Enter, then every Stay,
  // each group in pair order. Exits go first so that a component leaving one trigger and
  // entering another in the same step sees "left A" before "entered B".
  void Update(std::vector<ShapePair> current, std::vector<TriggerEvent>& out);

  // Drops every pair containing `id` without an Exit.
  void Forget(ShapeId id);

  // The pairs overlapping after the last Update (sorted).
  const std::vector<ShapePair>& Pairs() const { return _pairs; }
  bool IsTouching(ShapePair pair) const;

 private:
  std::vector<ShapePair> _pairs;
};

}  // namespace engine
