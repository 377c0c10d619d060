// The avatar's cloth carrying: a stack of finished clothes on its back. Standing in a
// machine's box ("ClothBox") it picks clothes up from the top, one every 0.1 s, until the
// stack holds Capacity; standing in a model's box ("ModelBox") it hands them over from the
// top; standing in a boss box ("BossBox") it hands over only what the mission wants, searching
// the stack from the top down. Capacity and the flights' duration come from PlayerUpgrades.
//
//   contacts .............. OnTriggerEnter / Stay / Exit start and end the three routines
//   taking ................ TakeCloth: box -> first free slot, flown onto the stack
//   giving ................ GiveCloth (model box), GiveClothBoss (boss box)
//   flights ............... FlyOntoStack, FlyIntoBox (the garment folds and opens on the way)
//
// The stack is a chain of slots under "ClothStack", each a child of the one below (so the
// stack moves as one and leans as it grows); a slot shows a folded cloth while its renderer
// is on, and a slot whose renderer is off is free. Carried clothes are not saved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/player/StackSlots.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class BossClothBox;
class ClothBox;
class ClothController;
class PlayerFollow;
class PlayerUpgrades;
class Upgrade;

class PlayerStackController : public engine::Component {
 public:
  // Animator parameters: the avatar's carrying pose, and the garment's fold and unfold.
  static const std::uint32_t kHoldingId;
  static const std::uint32_t kFoldId;
  static const std::uint32_t kOpenId;
  // The slot chain's entries FillClothList lists.
  static constexpr int kClothListSize = 300;
  // A slot's folded-cloth mesh: on the slot itself, or on its child of this name.
  static constexpr const char* kFoldedClothName = stack_slots::kFoldedClothName;
  // How high a cloth rises (in its new parent's space) on its way onto the stack and into a
  // box.
  static constexpr float kStackRise = 3.0f;
  static constexpr float kBoxRise = 2.0f;

  // The stack slots, bottom first (configured: FillClothList).
  std::vector<engine::ObjectRef<engine::GameObject>> clothList;
  // The stack-full sign that follows the avatar.
  engine::ObjectRef<PlayerFollow> playerFollow;

  // Authoring: lists the slot chain from the first child of `clothStack` (the object named
  // "ClothStack"), each next slot its predecessor's first child (its folded-cloth mesh aside),
  // kClothListSize entries (a chain that ends early repeats its last slot).
  void FillClothList(engine::GameObject& clothStack);

  // The carried clothes, bottom first.
  const std::vector<engine::ObjectRef<ClothController>>& StackedClothList() const {
    return _stackedClothList;
  }
  int StackCount() const { return static_cast<int>(_stackedClothList.size()); }
  // Capacity from the avatar's upgrades (5 without them).
  int Capacity() const;
  // Seconds of each flight leg, from the avatar's upgrades (0.2 without them).
  float CollectSpeed() const;
  bool IsStackFullSignShown() const;
  // The folded-cloth renderer of a slot, or null.
  static engine::MeshRenderer* SlotRenderer(engine::GameObject* slot);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void OnAnyContact(engine::Collider& other);
  void OnUpgradeApplied(Upgrade* upgrade);
  void ShowStackFull(bool shown);
  void SetHolding(bool holding);

  engine::Routine TakeCloth(engine::ObjectRef<ClothBox> box, std::uint32_t run);
  engine::Routine GiveCloth(engine::ObjectRef<ClothBox> box, std::uint32_t run);
  engine::Routine GiveClothBoss(engine::ObjectRef<BossClothBox> box, std::uint32_t run);
  // Takes `cloth` off the stack into `box` and flies it there (the box counts it at once).
  void HandOver(ClothController& cloth, ClothBox& box);
  void FlyOntoStack(ClothController& cloth);
  void FlyIntoBox(ClothController& cloth, ClothBox& box);
  // Moves the clothes above position k down one slot each (their slots' looks with them) and
  // frees the top slot: the cloth at k is leaving from the middle of the stack.
  void CloseGapAt(int k);
  void Drop(const ClothController& cloth);

  std::vector<engine::ObjectRef<ClothController>> _stackedClothList;
  engine::RoutineHandle _takeCloth;
  engine::RoutineHandle _giveCloth;
  engine::RoutineHandle _giveClothBoss;
  bool _taking = false;
  bool _giving = false;
  // Which run of each routine is the current one: a run left behind by a quick exit and
  // re-entry ends at its next step instead of running beside the new one.
  std::uint32_t _takeRun = 0;
  std::uint32_t _giveRun = 0;
  std::uint32_t _giveBossRun = 0;
  engine::ObjectRef<PlayerUpgrades> _playerUpgrades;
  engine::ObjectRef<engine::Animator> _animator;
};

}  // namespace game
