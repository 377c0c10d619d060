/*
 * Flattens the nested slots of a stack into a list and carries a garment's look over to the folded
 * mesh of a slot, keeping no state between calls. The list gives a caller the slot for each stack
 * position, and the renderer lookup then finds the mesh to dress there. The remaining helpers act
 * on the cloth itself.
 */
#include "game/player/StackSlots.h"

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/production/ClothController.h"

namespace game::stack_slots {

namespace {

engine::Transform* NextSlot(engine::Transform& slot) {
  for (engine::Transform* child : slot.Children())
    if (child->gameObject().Name() != kFoldedClothName) return child;
  return nullptr;
}

}  // namespace

std::vector<engine::ObjectRef<engine::GameObject>> ListChain(engine::GameObject& clothStack,
                                                             int size) {
  std::vector<engine::ObjectRef<engine::GameObject>> list;
  engine::Transform* slot = NextSlot(clothStack.transform());
  engine::GameObject* last = nullptr;
  // Three slots and a size of 5 give slots 1, 2, 3, 3, 3: `last` stays on the top slot once the
  // chain ends, so several entries can name one object.
  for (int i = 0; i < size; ++i) {
    if (slot) {
      last = &slot->gameObject();
      slot = NextSlot(*slot);
    }
    if (!last) break;
    list.emplace_back(last);
  }
  return list;
}

engine::MeshRenderer* FoldedRenderer(engine::GameObject* slot) {
  if (!slot) return nullptr;
  if (auto* own = slot->GetComponent<engine::MeshRenderer>()) return own;
  for (engine::Transform* child : slot->transform().Children())
    if (child->gameObject().Name() == kFoldedClothName)
      return child->gameObject().GetComponent<engine::MeshRenderer>();
  return nullptr;
}

void GiveLook(engine::MeshRenderer& slot, const ClothController& cloth) {
  engine::MeshRenderer* garment = cloth.SkinnedMeshRenderer();
  if (!garment) return;
  if (garment->HasOwnMaterial())
    slot.material() = garment->material();
  else
    slot.SetSharedMaterial(garment->sharedMaterial());
}

void Trigger(const ClothController& cloth, std::uint32_t id) {
  if (engine::Animator* animator = cloth.GarmentAnimator()) animator->SetTrigger(id);
}

// The cloth and its main cloth are separate transforms, so each needs its own kill.
void StopFlights(ClothController& cloth) {
  engine::DOKill(cloth.transform());
  if (engine::GameObject* main = cloth.mainCloth.Get()) engine::DOKill(main->transform());
}

}  // namespace game::stack_slots
