/*
 * Picks one goal from a snapshot of the floor, trying pads, then piles, then stations, and returns
 * at the first group that yields one.
 */
#include "game/level/GuideTarget.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace game {

namespace {

// Height is left out, so a raised object counts as no further away.
float FloorDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

GuideTarget GuideTarget::Choose(const Floor& floor) {
  GuideTarget out;
  const Pad* pad = nullptr;
  for (const Pad& p : floor.pads) {
    // A price equal to the money still qualifies: with 50 in hand, pads at 50 and 30 both pass and
    // the 30 one wins.
    if (p.cost <= 0 || p.cost > floor.money) continue;
    if (!pad || p.cost < pad->cost ||
        (p.cost == pad->cost &&
         FloorDistance(p.position, floor.avatar) < FloorDistance(pad->position, floor.avatar)))
      pad = &p;
  }
  if (pad) return {Kind::Pad, pad->position, kPadHint};

  const Pile* pile = nullptr;
  for (const Pile& p : floor.piles) {
    if (p.money <= 0) continue;
    if (!pile ||
        FloorDistance(p.position, floor.avatar) < FloorDistance(pile->position, floor.avatar))
      pile = &p;
  }
  if (pile) return {Kind::Pile, pile->position, kPileHint};

  // Strictly more: money equal to a price does not buy it.
  if (floor.cheapestUpgrade > 0 && floor.money > floor.cheapestUpgrade)
    for (const Station& s : floor.stations)
      if (!s.visited) return {Kind::Station, s.position, kStationHint};
  return out;
}

}  // namespace game
