// After the tutorial, the next sensible goal on the floor, for the guide to point at:
//   1. a pad the avatar can pay off now (the cheapest; the nearest of equals),
//   2. else money lying on a pile (the nearest pile),
//   3. else an upgrade station not visited yet, while the avatar can afford an upgrade
//      (the first one),
//   4. else nothing: the player is saving up, and knows where the money comes from.
// A pure choice over a picture of the floor, so the table of cases is tested without one.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

struct GuideTarget {
  enum class Kind { None, Pad, Pile, Station };
  struct Pad {
    glm::vec3 position{0.0f};
    int cost = 0;  // still to pay
  };
  struct Pile {
    glm::vec3 position{0.0f};
    int money = 0;
  };
  struct Station {
    glm::vec3 position{0.0f};
    bool visited = false;
  };
  // Only what stands open on the floor: pads of areas not open yet are left out.
  struct Floor {
    glm::vec3 avatar{0.0f};
    int money = 0;
    int cheapestUpgrade = 0;  // 0: no upgrade is for sale
    std::vector<Pad> pads;
    std::vector<Pile> piles;
    std::vector<Station> stations;
  };

  Kind kind = Kind::None;
  glm::vec3 position{0.0f};
  std::string hint;

  static constexpr const char* kPadHint = "Open it: you have the money";
  static constexpr const char* kPileHint = "Collect the money";
  static constexpr const char* kStationHint = "Buy an upgrade here";

  static GuideTarget Choose(const Floor& floor);
};

}  // namespace game
