// A worker's carried stack: a chain of slots in front of it (each slot nested in the one
// below), a slot showing a folded cloth while its renderer is on. Picking up takes the newest
// cloth of a machine's box every 0.1 s of game time; dropping hands the clothes into a model's
// box last in, first out, every 0.1 s. The state machine (WorkerNavmesh) starts and stops
// both routines; the stack is not saved.
//
//   questions ............. IsClothStackFull, IsClothStackEmpty, Capacity
//   routines .............. CanTakeCloth / StopTakeCloth, CanGiveCloth / StopGiveCloth
//   flights ............... FlyOntoStack, FlyIntoBox (the garment folds and opens on the way)
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class ClothBox;
class ClothController;
class Model;
class SewingMachine;
class Worker;

class WorkerStackController : public engine::Component {
 public:
  // The object whose chain of first children FillClothList lists.
  static constexpr const char* kClothStackName = "ClothStack_Worker";
  // The slot chain's entries FillClothList lists.
  static constexpr int kClothListSize = 300;
  // How high a cloth rises (in its new parent's space) on its way onto the stack and into a
  // box; where it rests in its slot.
  static constexpr float kStackRise = 3.0f;
  static constexpr float kBoxRise = 2.0f;
  // Game seconds between two clothes picked up or dropped.
  static constexpr float kStepWait = 0.1f;

  // The stack slots, bottom first (configured: FillClothList).
  std::vector<engine::ObjectRef<engine::GameObject>> clothList;
  // Seconds of each leg of the pick-up and drop flights.
  float takeClothTime = 0.2f;
  engine::ObjectRef<Worker> worker;

  // How many clothes the worker may carry (the spawner sets it from the workers' upgrades).
  int Capacity() const { return _capacity; }
  void SetCapacity(int capacity) { _capacity = capacity; }

  // Authoring: from the first child of `clothStack` (the object named "ClothStack_Worker"),
  // follows the chain of first children and lists exactly kClothListSize entries, repeating the
  // last slot when the chain is shorter.
  void FillClothList(engine::GameObject& clothStack);

  bool IsClothStackFull() const { return StackCount() >= _capacity; }
  bool IsClothStackEmpty() const { return StackCount() == 0; }
  int StackCount() const { return static_cast<int>(_stackedClothList.size()); }
  // The carried clothes, in pick-up order.
  const std::vector<engine::ObjectRef<ClothController>>& StackedClothList() const {
    return _stackedClothList;
  }
  // Clothes this worker has dropped into models' boxes since it was built.
  int DeliveredCount() const { return _delivered; }

  // Starts the pick-up routine on the machine's box unless one runs.
  void CanTakeCloth(SewingMachine* sewingMachine);
  // Starts the drop routine on the model's box unless one runs.
  void CanGiveCloth(Model* model);
  void StopTakeCloth();
  void StopGiveCloth();

  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine TakeCloth(engine::ObjectRef<ClothBox> box, std::uint32_t run);
  engine::Routine GiveCloth(engine::ObjectRef<ClothBox> box, std::uint32_t run);
  void FlyOntoStack(ClothController& cloth);
  void FlyIntoBox(ClothController& cloth, ClothBox& box);
  void SetHolding(bool holding);

  std::vector<engine::ObjectRef<ClothController>> _stackedClothList;
  engine::RoutineHandle _takeCloth;
  engine::RoutineHandle _giveCloth;
  bool _taking = false;
  bool _giving = false;
  // Which run of each routine is the current one: a run stopped between two steps ends at its
  // next step instead of running beside a new one.
  std::uint32_t _takeRun = 0;
  std::uint32_t _giveRun = 0;
  int _capacity = 3;
  int _delivered = 0;
};

}  // namespace game
