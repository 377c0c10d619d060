// The pooled customers: readable people built from shapes — legs, a torso, arms, a head — in a
// few skin tones, everyday clothes and heights, so a line does not look like copies. The root
// (at the feet) carries Customer, CustomerNavmesh, CustomerCloth, CustomerMoney, a crowd agent,
// an animator and the walk cycle its "Move" bool drives. Everything above the floor hangs under
// "Figure", which bobs as it walks; legs and arms swing about hip and shoulder pivots. The
// money leaves from "Hand", at the end of the right arm.
//
// One hidden piece per garment kind the shop sells ("Cloth<kind>"): a shirt over the torso,
// trousers over the legs (swinging with them), a dress, a hat … shown in the bought garment's
// look when the customer wears it.
#pragma once

#include <vector>

#include "game/core/PoolManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct CustomerPrefab {
  // Copies made when the pools are set up: enough for every line of the biggest floor full.
  static constexpr int kCopies = 40;
  // The crowd agent: 0.6 wide (the shoulders; lines may be 0.6 m tight), walking at a stroll.
  static constexpr float kRadius = 0.3f;
  static constexpr float kSpeed = 3.0f;

  // Copy `variant` of the customer (its looks and height follow from the number).
  static engine::GameObject* Build(engine::Transform* parent, int variant = 0);
  // Appends the pool of type Customer.
  static void AddPool(std::vector<PoolManager::ObjectPool>& pools, int copies = kCopies);
};

}  // namespace game
