// The pooled money notes that buyers throw onto a pile and the avatar collects: a bundle of
// green notes with a paper band, its origin at the bottom so it sits on a pile slot.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "game/core/PoolManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct MoneyNotePrefab {
  // Copies made when the pools are set up: a few full piles' worth of top layers.
  static constexpr int kCopies = 64;
  // The bundle's size; it fits a pile slot (0.5 x 0.2 x 0.5) with a gap all round.
  static constexpr float kWidth = 0.44f, kHeight = 0.16f, kDepth = 0.42f;

  struct Looks {
    engine::MaterialPtr notes;
    engine::MaterialPtr band;
  };
  static Looks MakeLooks();

  static engine::GameObject* Build(engine::Transform* parent, const Looks& looks = MakeLooks());
  // Appends the pool of type Money.
  static void AddPool(std::vector<PoolManager::ObjectPool>& pools, int copies = kCopies);
};

}  // namespace game
