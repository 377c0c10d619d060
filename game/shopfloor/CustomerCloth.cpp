/*
 * Shows a bought garment on the customer's body by switching on the hidden piece of the same type
 * and copying the garment's look onto it.
 */
#include "game/shopfloor/CustomerCloth.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/production/ClothController.h"

namespace game {

void CustomerCloth::OnEnable() {
  for (const ClothStruct& entry : clothList)
    if (engine::GameObject* piece = entry.cloth.Get()) piece->SetActive(false);
}

engine::GameObject* CustomerCloth::WornPiece() const {
  for (const ClothStruct& entry : clothList)
    if (engine::GameObject* piece = entry.cloth.Get(); piece && piece->ActiveSelf()) return piece;
  return nullptr;
}

void CustomerCloth::WearCloth(ClothController* cloth) {
  if (!cloth) return;
  _activeCloth = cloth;
  const engine::MeshRenderer* garment = cloth->SkinnedMeshRenderer();
  // A garment without a renderer gives no look: the piece is still shown, with the materials it
  // already has.
  const engine::MaterialPtr& look = garment ? garment->sharedMaterial() : nullptr;
  const float tile = look ? look->GetFloat("_tile") : 0.0f;

  for (const ClothStruct& entry : clothList) {
    if (entry.clothType != cloth->clothType) continue;
    engine::GameObject* piece = entry.cloth.Get();
    // The search ends at the first entry of the type even when its piece is gone; a later entry of
    // the same type is not tried.
    if (!piece) break;
    piece->SetActive(true);
    // A copy, not the garment's own material: the garment is reset when it goes back to its
    // pool, and the customer keeps what it bought.
    if (look)
      for (engine::MeshRenderer* part :
           piece->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        part->material() = *look;
        part->material().SetFloat("_tile", tile);
      }
    break;
  }
  // The despawn comes last because the loop above still reads the garment's type and material.
  if (PoolManager* pools = PoolManager::Instance())
    pools->Despawn(cloth->poolType, &cloth->gameObject());
}

}  // namespace game
