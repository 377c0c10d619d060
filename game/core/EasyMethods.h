// Small geometric and list helpers shared by the characters and the floor objects.
// Distances are Euclidean in world space; "closest" compares squared distances.
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace game {

class EasyMethods {
 public:
  // Arrival test of every walking character: both the x and the z difference are
  // strictly below minDistance + 0.1; height is ignored.
  static bool IsEqualV3(const glm::vec3& a, const glm::vec3& b, float minDistance);

  template <typename List>
  static bool IsIndexInList(const List& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
  }

  // Among the active objects with the tag, the closest one (first found wins a tie).
  static engine::GameObject* FindClosestObject(std::string_view tag, const glm::vec3& position);
  static engine::Transform* FindClosestTransform(std::string_view tag, const glm::vec3& position);
  // The closest element of the list (first wins a tie); nullptr for an empty list.
  static engine::Transform* FindClosestObject(const std::vector<engine::Transform*>& list,
                                              const glm::vec3& position);
  // Among the objects with the tag, the one whose squared distance is smallest and not
  // above `range` — compared with the squared distance as it is. A later one wins a tie.
  static engine::GameObject* FindClosestObjectWithRange(std::string_view tag,
                                                        const glm::vec3& position, float range);

  static void CloseOpenAllList(const std::vector<engine::GameObject*>& list, bool flag);
};

}  // namespace game
