#include "engine/nav/NavMeshBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <numbers>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Polygon flag carried by every walkable polygon: the default query filter wants one bit set.
constexpr unsigned short kWalkFlag = 0x01;

// Frees a Recast stage at the end of the bake, whatever way it ends.
template <typename T, void (*Free)(T*)>
struct RcPtr {
  T* p = nullptr;
  explicit RcPtr(T* ptr) : p(ptr) {}
  ~RcPtr() { Free(p); }
  RcPtr(const RcPtr&) = delete;
  RcPtr& operator=(const RcPtr&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  explicit operator bool() const { return p != nullptr; }
};

bool Fail(std::string* error, std::string message) {
  Log::Error("NavMeshBaker: {}", message);
  if (error != nullptr) *error = std::move(message);
  return false;
}

// Box footprint corners (x, y, z triples) grown by `grow` on each side.
std::vector<float> BoxFootprint(const NavMeshGeometry::Obstacle& o, float grow) {
  const float yaw = o.yawDegrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  const float hx = std::abs(o.size.x) * 0.5f + grow;
  const float hz = std::abs(o.size.y) * 0.5f + grow;
  // Local right (1,0,0) turns to (c, 0, -s), local forward (0,0,1) to (s, 0, c).
  const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  std::vector<float> out;
  for (const auto& k : corners) {
    out.push_back(o.base.x + k[0] * c + k[1] * s);
    out.push_back(o.base.y);
    out.push_back(o.base.z - k[0] * s + k[1] * c);
  }
  return out;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBaker::Bake(const NavMeshGeometry& geometry,
                                            const NavMeshBakeSettings& settings,
                                            std::string* error) {
  const NavMeshBakeSettings& s = settings;
  if (geometry.floors.empty()) {
    Fail(error, "no floor to bake");
    return nullptr;
  }
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) ||
      s.agentRadius < 0.0f || s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON) {
    Fail(error,
         "bad bake settings (cell sizes and agent height must be positive, agent radius "
         "not negative, 3 to 6 vertices per polygon)");
    return nullptr;
  }

  // Floor triangles and the bounds of everything.
  std::vector<float> verts;
  std::vector<int> tris;
  glm::vec3 bmin(std::numeric_limits<float>::max());
  glm::vec3 bmax(std::numeric_limits<float>::lowest());
  for (std::size_t i = 0; i < geometry.floors.size(); ++i) {
    const auto& f = geometry.floors[i];
    const glm::vec2 lo = glm::min(f.min, f.max);
    const glm::vec2 hi = glm::max(f.min, f.max);
    if (hi.x - lo.x < s.cellSize || hi.y - lo.y < s.cellSize) {
      Fail(error, "floor " + std::to_string(i) + " is smaller than one cell");
      return nullptr;
    }
    const int v0 = static_cast<int>(verts.size() / 3);
    for (const glm::vec2 p : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
      verts.insert(verts.end(), {p.x, f.y, p.y});
    }
    tris.insert(tris.end(), {v0, v0 + 1, v0 + 2, v0, v0 + 2, v0 + 3});
    bmin = glm::min(bmin, glm::vec3(lo.x, f.y, lo.y));
    bmax = glm::max(bmax, glm::vec3(hi.x, f.y, hi.y));
  }
  // Room above the floor for the agent, below it for the rasteriser's rounding. Recast rounds a
  // surface up to the next cell boundary: with the lowest floor a hair below one, the mesh lies
  // on that floor instead of a cell height above it.
  bmin.y -= 1.0f - s.cellHeight * 0.01f;
  bmax.y += s.agentHeight + 1.0f;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength * std::max(s.agentRadius, cfg.cs) / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.vertsPerPoly;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcVcopy(cfg.bmin, &bmin.x);
  rcVcopy(cfg.bmax, &bmax.x);
  // Counted in double first: Recast's own count is an int, and a floor of 1e30 metres would
  // overflow it.
  constexpr double kMostCells = 4'000'000.0;
  const double cellsX = (static_cast<double>(bmax.x) - bmin.x) / cfg.cs;
  const double cellsZ = (static_cast<double>(bmax.z) - bmin.z) / cfg.cs;
  if (!(cellsX * cellsZ <= kMostCells)) {
    Fail(error, "floor of " + std::to_string(cellsX) + "x" + std::to_string(cellsZ) +
                    " cells is too large for one tile; use a larger cell size");
    return nullptr;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > 4'000'000LL) {
    Fail(error, "floor of " + std::to_string(cfg.width) + "x" + std::to_string(cfg.height) +
                    " cells is too large for one tile; use a larger cell size");
    return nullptr;
  }

  rcContext ctx(false);
  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    Fail(error, "out of memory for the heightfield");
    return nullptr;
  }
  const int ntris = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(ntris, RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                            areas.data(), ntris, *solid, cfg.walkableClimb)) {
    Fail(error, "could not rasterise the floor");
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    Fail(error, "could not build the compact heightfield");
    return nullptr;
  }

  // Cut the obstacles out before eroding, so that erosion keeps agents clear of them too.
  // Footprints grow by half a cell: a cell the obstacle only partly covers counts as covered.
  for (const auto& o : geometry.obstacles) {
    const float hmin = o.base.y - s.agentMaxClimb - cfg.ch;
    const float hmax = o.base.y + std::max(o.height, cfg.ch);
    if (o.shape == NavMeshGeometry::Obstacle::Shape::Cylinder) {
      const float base[3] = {o.base.x, hmin, o.base.z};
      rcMarkCylinderArea(&ctx, base, std::abs(o.radius) + cfg.cs * 0.5f, hmax - hmin, RC_NULL_AREA,
                         *chf);
    } else {
      const std::vector<float> poly = BoxFootprint(o, cfg.cs * 0.5f);
      rcMarkConvexPolyArea(&ctx, poly.data(), 4, hmin, hmax, RC_NULL_AREA, *chf);
    }
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail(error, "could not build walkable regions");
    return nullptr;
  }

  RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    Fail(error, "could not trace region contours");
    return nullptr;
  }
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    Fail(error, "could not build polygons");
    return nullptr;
  }
  if (pmesh->npolys == 0) {
    Fail(error, "nothing is walkable: obstacles and the agent radius cover the whole floor");
    return nullptr;
  }
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    Fail(error, "could not build the height detail");
    return nullptr;
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Fail(error, "could not pack the navigation mesh (too many vertices for one tile?)");
    return nullptr;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  if (mesh == nullptr) {
    dtFree(data);
    Fail(error, "out of memory for the navigation mesh");
    return nullptr;
  }
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    Fail(error, "could not initialise the navigation mesh");
    return nullptr;
  }
  return std::make_unique<NavMesh>(mesh, settings,
                                   glm::vec3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]),
                                   glm::vec3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]));
}

}  // namespace engine
