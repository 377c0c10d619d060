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

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "game/core/PoolManager.h"

namespace engine {
class GameObject;
class Transform;
class WalkCycle;
}  // namespace engine

namespace game {

struct CustomerPrefab {
  // Copies made when the pools are set up: enough for every line of the biggest floor full.
  static constexpr int kCopies = 40;
  // The crowd agent: 0.6 wide (the shoulders; lines may be 0.6 m tight), walking at a stroll.
  static constexpr float kRadius = 0.3f;
  static constexpr float kSpeed = 3.0f;

  // How a person built from shapes looks: a height factor (1: 1.9 m with the head) and the
  // colours of skin, top, trousers and hair; with sleeves the arms wear the top (a jacket).
  struct Look {
    float height = 1.0f;
    glm::vec4 skin{0.93f, 0.76f, 0.60f, 1.0f};
    glm::vec4 top{0.9f, 0.9f, 0.88f, 1.0f};
    glm::vec4 bottom{0.2f, 0.24f, 0.36f, 1.0f};
    glm::vec4 hair{0.12f, 0.09f, 0.07f, 1.0f};
    bool sleeves = false;
  };
  // A built person: its root (at the feet, with the walk cycle) and the parts others dress.
  struct Figure {
    engine::GameObject* root = nullptr;
    engine::Transform* body = nullptr;  // "Figure": everything above the floor, bobbing
    engine::WalkCycle* walk = nullptr;
    engine::Transform* armL = nullptr;
    engine::Transform* armR = nullptr;
    engine::Transform* hand = nullptr;               // the end of the right arm
    float hip = 0.0f, shoulder = 0.0f, head = 0.0f;  // heights above the feet
  };
  // The character builder the floor's people share (customers, the boss): legs, torso, arms,
  // head and hair under "Figure", the walk cycle that the animator's "Move" drives. The
  // caller adds the animator, the agent and the behaviour.
  static Figure BuildFigure(const std::string& name, engine::Transform* parent, const Look& look);

  // Copy `variant` of the customer (its looks and height follow from the number).
  static engine::GameObject* Build(engine::Transform* parent, int variant = 0);
  // Appends the pool of type Customer.
  static void AddPool(std::vector<PoolManager::ObjectPool>& pools, int copies = kCopies);
};

}  // namespace game
