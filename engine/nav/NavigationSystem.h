// Navigation for a World: the baked mesh of the current level, its query object and the crowd
// of agents walking on it. NavMeshAgent components join while enabled (before a mesh exists
// they wait, and are placed when one is baked).
//
// Each frame, after every component's Update (so destinations set this frame count):
//   1. an agent whose transform was moved by something else is carried there (keeping its
//      destination); changed agent fields (speed, radius …) are applied,
//   2. the crowd advances in fixed steps of `stepSeconds` of game time, as many as the frame's
//      game time holds (like the physics steps; a time scale of 16 runs 16 times the steps),
//   3. agents write their positions to their transforms, interpolated between the last two
//      crowd steps so that movement is smooth at any frame rate, and, when asked, turn towards
//      where they are going.
// The crowd is the costly part of a frame; stepping it at 30 Hz instead of the frame rate halves
// that cost at 60 frames per second, for a display lag of at most one step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem : public WorldSystem {
 public:
  static constexpr int kOrder = 200;

  NavigationSystem();
  ~NavigationSystem() override;

  // One crowd step, in seconds of game time.
  float stepSeconds = 1.0f / 30.0f;
  // At most this many crowd steps in one frame; a longer frame (a hitch at a high time scale)
  // takes longer steps instead, so agents keep up with game time.
  int maxStepsPerFrame = 32;

  // Bakes `geometry` and makes it the mesh agents walk on; agents already on the old mesh move
  // onto the new one with their destinations. False (logged, `error` filled) when the bake
  // fails: the previous mesh, if any, stays. The same floors with the same settings (a stage
  // opened, a machine bought) rebuild only the tiles whose obstacles changed, and nothing at
  // all when none did.
  bool Bake(const NavMeshGeometry& geometry, const NavMeshBakeSettings& settings = {},
            std::string* error = nullptr);
  // Adds every static solid of the scene (an enabled, non-trigger box or circle collider on an
  // active object with no rigidbody) to `geometry` as an obstacle.
  static void AddSceneObstacles(NavMeshGeometry& geometry);
  // Drops the mesh (agents wait for the next bake).
  void Clear();

  bool HasNavMesh() const { return _mesh != nullptr; }
  const NavMesh* Mesh() const { return _mesh.get(); }
  NavCrowd* Crowd() { return _crowd.get(); }
  std::size_t AgentCount() const { return _agents.size(); }

  void Update() override;

 private:
  friend class NavMeshAgent;
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  void Place(NavMeshAgent& agent);

  std::unique_ptr<NavMesh> _mesh;
  NavMeshGeometry _geometry;  // what _mesh was baked from
  std::unique_ptr<NavCrowd> _crowd;
  std::vector<NavMeshAgent*> _agents;  // enabled ones; each leaves in its OnDisable
  double _accumulator = 0.0;           // game time not yet stepped
};

}  // namespace engine
