// The bot's hands on the stick: walks the avatar to a goal along a path on the level's
// navigation mesh, as a player would steer — towards the next corner, slower near the goal,
// the stick let go on arrival. When the avatar makes no headway for a while (a corner clipped,
// something in the way) it plans the path again and steps aside before going on.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "game/autoplay/FloorView.h"

namespace engine {
class NavMesh;
}

namespace game {

class BotSteering {
 public:
  // Within this distance of the goal the avatar has arrived (and the stick is let go).
  float arriveRadius = 0.2f;
  // From this distance on the stick is eased off, so the avatar does not overshoot.
  float slowRadius = 1.0f;
  // The least deflection while walking: the avatar's speed is the deflection's.
  float minDeflection = 0.3f;
  // No headway of `stuckDistance` in `stuckSeconds` of walking counts as stuck.
  float stuckSeconds = 0.75f;
  float stuckDistance = 0.25f;
  // How long a sidestep lasts.
  float sidestepSeconds = 0.35f;

  // Solid bodies the walkable surface may not know of (baked before they stood there): paths
  // go round them by their corners. Taken at the next plan.
  void SetSolids(std::vector<FloorArea> solids) { _solids = std::move(solids); }
  // How far round a solid a path keeps: the walker's radius and a little.
  float solidClearance = 0.55f;

  // Sets where to walk; a goal that moved more than a little is planned afresh.
  void SetGoal(glm::vec3 goal);
  // Drops the goal: the stick is let go.
  void Stop();
  bool HasGoal() const { return _hasGoal; }
  // Where the walk ends: the goal, or the walkable point nearest it once planned.
  glm::vec3 Goal() const { return _goal; }

  // The stick deflection for this frame (x right, y forward, each -1 … 1) for an avatar at
  // `at`; `dt` is the frame's game time. Without a mesh it steers straight at the goal.
  glm::vec2 Steer(const engine::NavMesh* mesh, glm::vec3 at, float dt);

  bool Arrived(glm::vec3 at) const;
  // Times the avatar was found stuck since the goal was set.
  int StuckCount() const { return _stuckCount; }
  // The path being followed (corners, the last is the goal).
  const std::vector<glm::vec3>& Path() const { return _path; }

 private:
  void Plan(const engine::NavMesh* mesh, glm::vec3 at);
  // Inserts corners round the solids the path runs through.
  void GoRoundSolids(const engine::NavMesh* mesh);

  std::vector<FloorArea> _solids;
  bool _hasGoal = false;
  bool _planned = false;
  glm::vec3 _requested{0.0f};
  glm::vec3 _goal{0.0f};
  std::vector<glm::vec3> _path;
  std::size_t _corner = 0;
  // Headway: where the avatar stood when the current watch began, and for how long.
  glm::vec3 _watchFrom{0.0f};
  float _watchTime = 0.0f;
  int _stuckCount = 0;
  float _sidestepLeft = 0.0f;
  glm::vec2 _sidestep{0.0f};
};

}  // namespace game
