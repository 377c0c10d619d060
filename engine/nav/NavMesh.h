// A baked Detour navigation mesh (one tile) with the query object that searches it.
#pragma once

#include <DetourNavMesh.h>

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// The agent the mesh was baked for, and the grid it was baked on.
struct NavMeshBakeSettings {
  float cellSize = 0.15f;      // horizontal voxel size
  float cellHeight = 0.1f;     // vertical voxel size
  float agentRadius = 0.4f;    // the mesh keeps this far from walls and obstacles
  float agentHeight = 1.8f;    // lower ceilings are not walkable
  float agentMaxClimb = 0.3f;  // steps up to this height are walkable
  float agentMaxSlopeDegrees = 45.0f;
  float regionMinSize = 8.0f;     // islands smaller than this many cells (squared) are dropped
  float regionMergeSize = 20.0f;  // regions smaller than this (squared) merge into neighbours
  float edgeMaxLength = 12.0f;    // in agent radii: longest polygon edge along a wall
  float edgeMaxError = 1.0f;      // in cells: how far a simplified wall may stray
  int vertsPerPoly = 6;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights
  int tileCells = 64;                 // a tile's edge in cells (what a rebake builds again)
  bool operator==(const NavMeshBakeSettings&) const = default;
};

class NavMesh {
 public:
  // Takes ownership of `mesh` (initialised for its tiles); the bounds are the floors'.
  NavMesh(dtNavMesh* mesh, const NavMeshBakeSettings& settings, glm::vec3 boundsMin,
          glm::vec3 boundsMax);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  dtNavMesh* Detour() const { return _mesh; }
  dtNavMeshQuery* Query() const { return _query; }
  const dtQueryFilter& Filter() const { return *_filter; }
  const NavMeshBakeSettings& Settings() const { return _settings; }
  glm::vec3 BoundsMin() const { return _boundsMin; }
  glm::vec3 BoundsMax() const { return _boundsMax; }
  int PolygonCount() const;

  // The point of the mesh nearest to `point` no further than `maxDistance` horizontally
  // (and within the agent height vertically), or nothing.
  std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;
  // Like SamplePosition with no distance limit: the walkable point nearest to `point`.
  std::optional<glm::vec3> NearestPoint(glm::vec3 point) const;
  // Nearest polygon and point, searching outwards until the whole mesh is covered.
  bool FindNearest(glm::vec3 point, dtPolyRef* ref, glm::vec3* nearest) const;

  // The corners of the shortest path from `from` to the reachable point nearest `to`, both
  // ends included; empty when either end is nowhere near the mesh.
  std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;
  // Whether `to` can be reached from `from` (its nearest mesh point, within `tolerance`).
  bool IsReachable(glm::vec3 from, glm::vec3 to, float tolerance = 0.05f) const;

 private:
  dtNavMesh* _mesh;
  dtNavMeshQuery* _query;
  std::unique_ptr<dtQueryFilter> _filter;
  NavMeshBakeSettings _settings;
  glm::vec3 _boundsMin;
  glm::vec3 _boundsMax;
};

}  // namespace engine
