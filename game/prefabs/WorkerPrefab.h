// The factory's people who work for the player, built with the customers' character builder:
//   a worker: one factory uniform — blue overalls over a light shirt, a cap with its peak —
//     carrying its stack in front of it ("ClothStack_Worker": a chain of slots, each the first
//     child of the one below, a folded cloth showing in each taken slot), arms held forward
//     while it carries ("Holding"), legs and arms swinging while it walks ("Move");
//   a job seeker: street clothes and a placard over its head that says it is looking for work.
// Neither has a collider: workers walk through pads and stations without paying or opening
// anything.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct WorkerPrefab {
  // The crowd agent: as wide as a customer; the speed comes from the worker upgrades.
  static constexpr float kRadius = 0.3f;
  // The job seeker walks a little slower than the avatar, so it catches up whenever it stops.
  static constexpr float kJobSeekerSpeed = 4.0f;
  // Slots on a worker's stack; a taller stack repeats the top slot.
  static constexpr int kStackSlots = 12;
  // Where the stack starts (in front of the chest) and the rise of each slot.
  static constexpr float kStackHeight = 1.0f;
  static constexpr float kStackReach = 0.5f;
  static constexpr float kSlotStep = 0.09f;
  // The arms' pitch while carrying (degrees about x; negative lifts them forward).
  static constexpr float kHoldPitch = -75.0f;
  // What the job seeker's placard says.
  static constexpr const char* kPlacardText = "NEED A JOB!";

  // Worker `index` (0 … 4), inactive until hired; `takeClothTime` the legs of its flights.
  static engine::GameObject* BuildWorker(engine::Transform* parent, int index, float takeClothTime);
  // A job seeker (its looks vary with `variant`).
  static engine::GameObject* BuildJobSeeker(engine::Transform* parent, int variant = 0);
};

}  // namespace game
