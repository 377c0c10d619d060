#include "engine/physics/RopeSystem.h"

#include "engine/physics/Rope.h"
#include "engine/scene/Registry.h"

namespace engine {

void RopeSystem::FixedStep(float fixedDeltaTime) {
  if (!_simulating) return;
  auto* ropes = World::Current().FindSystem<Registry<Rope>>();
  if (!ropes) return;
  // Simulating never switches a rope on or off, so the list is walked in place.
  for (Rope* rope : ropes->Items()) rope->Simulate(fixedDeltaTime);
}

}  // namespace engine
