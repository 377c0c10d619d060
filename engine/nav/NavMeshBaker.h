// Bakes a one-tile Recast navigation mesh from a level's floor and obstacles. Obstacles are
// cut out of the floor as footprints (from their base to their top), then the walkable area
// shrinks by the agent radius so that an agent's centre on the mesh keeps its body clear.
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
};

}  // namespace engine
