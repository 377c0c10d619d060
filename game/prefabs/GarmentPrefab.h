// The pooled garments: one pool per garment kind, each copy a `ClothController` on a root with
// its visible garment ("MainCloth": an animator and a low-poly shape of the kind, every part
// sharing the copy's one cloth material).
//
// A garment is built lying flat as it is sewn: the neck (or waist, or top) towards +z, the
// stitched side up (+y). A model stands it up by turning it to (−90, 0, 0).
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "game/core/Enums.h"
#include "game/core/PoolManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct GarmentPrefab {
  // "_tile" of an unsewn garment and of a finished one. The needle lowers it by 2 × s a
  // second, so the pattern is complete after 36/s s of sewing: just as the ropes stop feeding.
  static constexpr float kInitialTile = 72.0f;
  static constexpr float kEndTile = 0.0f;
  // The picture standing for "no logo" in "_logo".
  static constexpr const char* kNoLogo = "NoLogo";
  // Points of the drop path a machine copies into the garment (its own path's length).
  static constexpr int kWaypointCount = 4;
  // Copies made per garment pool when the pools are set up.
  static constexpr int kCopiesPerPool = 8;

  // The garment kind a pool holds, or none for the pools of other things (money, customers).
  static std::optional<Enums::ClothType> ClothTypeOf(Pools::Types poolType);
  // The pool of a garment kind.
  static Pools::Types PoolTypeOf(Enums::ClothType clothType);

  // One garment of `clothType` returning to `poolType`, under `parent`.
  static engine::GameObject* Build(Enums::ClothType clothType, Pools::Types poolType,
                                   engine::Transform* parent);
  // The garment's low-poly shape alone, lying flat under `parent` (a mannequin's display piece
  // is the same shape, stood up).
  static void BuildShape(Enums::ClothType clothType, engine::Transform* parent,
                         const engine::MaterialPtr& material);
  // Appends a pool for every garment kind, `copies` copies each.
  static void AddPools(std::vector<PoolManager::ObjectPool>& pools, int copies = kCopiesPerPool);
};

}  // namespace game
