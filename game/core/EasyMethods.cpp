/*
 * Distance tests and searches over tagged objects or lists. Each search is a linear scan that
 * starts from an infinite best distance, so it returns null when no candidate qualifies.
 */
#include "game/core/EasyMethods.h"

#include <cmath>
#include <limits>

namespace game {

// Leaves out the square root, since squared distances sort in the same order.
static float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// The accepted area is a square, not a circle: with minDistance 0.5 the limit is 0.6, so offsets
// of 0.5 on both axes pass although the points are about 0.71 apart.
bool EasyMethods::IsEqualV3(const glm::vec3& a, const glm::vec3& b, float minDistance) {
  const float limit = minDistance + 0.1f;
  return std::abs(a.x - b.x) < limit && std::abs(a.z - b.z) < limit;
}

engine::GameObject* EasyMethods::FindClosestObject(std::string_view tag,
                                                   const glm::vec3& position) {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
    const float d = SquaredDistance(go->transform().Position(), position);
    if (d < bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  return best;
}

engine::Transform* EasyMethods::FindClosestTransform(std::string_view tag,
                                                     const glm::vec3& position) {
  engine::GameObject* go = FindClosestObject(tag, position);
  return go ? &go->transform() : nullptr;
}

engine::Transform* EasyMethods::FindClosestObject(const std::vector<engine::Transform*>& list,
                                                  const glm::vec3& position) {
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::Transform* t : list) {
    // Null entries are skipped, so a list holding nothing else gives null, like an empty one.
    if (!t) continue;
    const float d = SquaredDistance(t->Position(), position);
    if (d < bestDistance) {
      bestDistance = d;
      best = t;
    }
  }
  return best;
}

engine::GameObject* EasyMethods::FindClosestObjectWithRange(std::string_view tag,
                                                            const glm::vec3& position,
                                                            float range) {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
    const float d = SquaredDistance(go->transform().Position(), position);
    // Because d is squared, a range of 9 admits objects up to 3 units away.
    if (d <= range && d <= bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  return best;
}

// The flag goes straight to SetActive: true shows the objects, false hides them. Null entries are
// skipped.
void EasyMethods::CloseOpenAllList(const std::vector<engine::GameObject*>& list, bool flag) {
  for (engine::GameObject* go : list)
    if (go) go->SetActive(flag);
}

}  // namespace game
