// Bakes a tiled Recast navigation mesh from a level's floor and obstacles. Obstacles are cut
// out of the floor as footprints (from their base to their top), then the walkable area
// shrinks by the agent radius so that an agent's centre on the mesh keeps its body clear.
//
// The floor is cut into square tiles of `tileCells` cells, each built on its own from the cells
// under it and a border around it (so its edges meet its neighbours'). A tile depends only on
// what stands over it and its border, which is what makes Rebake cheap: when a few obstacles
// come or go (a bought machine, an opened stage), only the tiles they touch are built again,
// and the mesh is the one a fresh Bake of the new geometry would give.
#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class NavMeshBaker {
 public:
  // The mesh, or null with `error` saying why (also logged).
  static std::unique_ptr<NavMesh> Bake(const NavMeshGeometry& geometry,
                                       const NavMeshBakeSettings& settings = {},
                                       std::string* error = nullptr);
  // Brings `mesh`, baked from `before`, to `after` by building again only the tiles whose
  // obstacles differ; `rebuilt` gets their number. False, with `mesh` as it was, when the floors
  // differ (a new level: Bake instead) or a tile fails to build.
  static bool Rebake(NavMesh& mesh, const NavMeshGeometry& before, const NavMeshGeometry& after,
                     std::string* error = nullptr, int* rebuilt = nullptr);
};

}  // namespace engine
