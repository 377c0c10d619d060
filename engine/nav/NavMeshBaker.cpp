#include "engine/nav/NavMeshBaker.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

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
  // A failed allocation leaves `p` null, which the Recast free functions accept.
  ~RcPtr() { Free(p); }
  // Two holders of one pointer would free it twice, so copying is off.
  RcPtr(const RcPtr&) = delete;
  RcPtr& operator=(const RcPtr&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  explicit operator bool() const { return p != nullptr; }
};

// Logs before moving the text into `error`, because the move leaves `message` unspecified.
bool Fail(std::string* error, std::string message) {
  Log::Error("NavMeshBaker: {}", message);
  if (error != nullptr) *error = std::move(message);
  return false;
}

// As Fail, unlogged.
bool Refuse(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// Box footprint corners (x, y, z triples) grown by `grow` on each side.
std::vector<float> BoxFootprint(const NavMeshGeometry::Obstacle& o, float grow) {
  const float yaw = o.yawDegrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  // Sizes may be negative, so the half extents use absolute values: a size of -2 grown by 0.1
  // gives 1.1.
  const float hx = std::abs(o.size.x) * 0.5f + grow;
  const float hz = std::abs(o.size.y) * 0.5f + grow;
  // Local right (1,0,0) turns to (c, 0, -s), local forward (0,0,1) to (s, 0, c).
  const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  std::vector<float> out;
  for (const auto& k : corners) {
    // At 90 degrees c is 0 and s is 1, so the corner (hx, hz) lands at (base.x + hz, base.z - hx).
    out.push_back(o.base.x + k[0] * c + k[1] * s);
    out.push_back(o.base.y);
    out.push_back(o.base.z - k[0] * s + k[1] * c);
  }
  return out;
}

// What an obstacle marks on the floor, as an (x, z) box: its footprint grown by `grow`.
struct FloorBox {
  glm::vec2 min{std::numeric_limits<float>::max()};
  glm::vec2 max{std::numeric_limits<float>::lowest()};
  bool Overlaps(const FloorBox& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

FloorBox MarkedBox(const NavMeshGeometry::Obstacle& o, float grow) {
  FloorBox box;
  if (o.shape == NavMeshGeometry::Obstacle::Shape::Cylinder) {
    const float r = std::abs(o.radius) + grow;
    box.min = {o.base.x - r, o.base.z - r};
    box.max = {o.base.x + r, o.base.z + r};
    return box;
  }
  const std::vector<float> poly = BoxFootprint(o, grow);
  for (std::size_t i = 0; i < poly.size(); i += 3) {
    box.min = glm::min(box.min, glm::vec2(poly[i], poly[i + 2]));
    box.max = glm::max(box.max, glm::vec2(poly[i], poly[i + 2]));
  }
  return box;
}

bool SameObstacle(const NavMeshGeometry::Obstacle& a, const NavMeshGeometry::Obstacle& b) {
  return a.shape == b.shape && a.base == b.base && a.size == b.size &&
         a.yawDegrees == b.yawDegrees && a.radius == b.radius && a.height == b.height;
}

bool SameFloors(const NavMeshGeometry& a, const NavMeshGeometry& b) {
  if (a.floors.size() != b.floors.size()) return false;
  for (std::size_t i = 0; i < a.floors.size(); ++i)
    if (a.floors[i].min != b.floors[i].min || a.floors[i].max != b.floors[i].max ||
        a.floors[i].y != b.floors[i].y)
      return false;
  return true;
}

// The tile grid over the floors and the Recast settings every tile is built with.
struct Grid {
  rcConfig tile{};  // bounds left to each tile
  glm::vec3 bmin{0.0f};
  glm::vec3 bmax{0.0f};
  int tilesX = 0;
  int tilesZ = 0;
  float tileWorld = 0.0f;  // a tile's edge, world units
  std::vector<float> verts;
  std::vector<int> tris;

  // The cells a tile reads: its own and its border's.
  FloorBox TileReach(int tx, int tz) const {
    const float border = static_cast<float>(tile.borderSize) * tile.cs;
    FloorBox box;
    box.min = {bmin.x + static_cast<float>(tx) * tileWorld - border,
               bmin.z + static_cast<float>(tz) * tileWorld - border};
    box.max = box.min + glm::vec2(tileWorld + 2.0f * border);
    return box;
  }
};

bool MakeGrid(const NavMeshGeometry& geometry, const NavMeshBakeSettings& s, Grid& grid,
              std::string* error) {
  if (geometry.floors.empty()) return Fail(error, "no floor to bake");
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) ||
      s.agentRadius < 0.0f || s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON ||
      s.tileCells < 8) {
    return Fail(error,
                "bad bake settings (cell sizes and agent height must be positive, agent radius "
                "not negative, 3 to 6 vertices per polygon, tiles of at least 8 cells)");
  }
  // Floor triangles and the bounds of everything.
  glm::vec3 bmin(std::numeric_limits<float>::max());
  glm::vec3 bmax(std::numeric_limits<float>::lowest());
  for (std::size_t i = 0; i < geometry.floors.size(); ++i) {
    const auto& f = geometry.floors[i];
    const glm::vec2 lo = glm::min(f.min, f.max);
    const glm::vec2 hi = glm::max(f.min, f.max);
    if (hi.x - lo.x < s.cellSize || hi.y - lo.y < s.cellSize)
      return Fail(error, "floor " + std::to_string(i) + " is smaller than one cell");
    const int v0 = static_cast<int>(grid.verts.size() / 3);
    for (const glm::vec2 p : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
      grid.verts.insert(grid.verts.end(), {p.x, f.y, p.y});
    }
    grid.tris.insert(grid.tris.end(), {v0, v0 + 1, v0 + 2, v0, v0 + 2, v0 + 3});
    bmin = glm::min(bmin, glm::vec3(lo.x, f.y, lo.y));
    bmax = glm::max(bmax, glm::vec3(hi.x, f.y, hi.y));
  }
  // Room above the floor for the agent, below it for the rasteriser's rounding. Recast rounds a
  // surface up to the next cell boundary: with the lowest floor a hair below one, the mesh lies
  // on that floor instead of a cell height above it.
  bmin.y -= 1.0f - s.cellHeight * 0.01f;
  bmax.y += s.agentHeight + 1.0f;

  rcConfig& cfg = grid.tile;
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
  cfg.tileSize = s.tileCells;
  // Erosion reaches walkableRadius cells in, and the contours need a few more to close.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;

  // Counted in double first: Recast's own count is an int, and a floor of 1e30 metres would
  // overflow it.
  constexpr double kMostCells = 4'000'000.0;
  const double spanX = (static_cast<double>(bmax.x) - bmin.x) / cfg.cs;
  const double spanZ = (static_cast<double>(bmax.z) - bmin.z) / cfg.cs;
  if (!(spanX * spanZ <= kMostCells)) {
    return Fail(error, "floor of " + std::to_string(spanX) + "x" + std::to_string(spanZ) +
                           " cells is too large; use a larger cell size");
  }
  int cellsX = 0, cellsZ = 0;
  rcCalcGridSize(&bmin.x, &bmax.x, cfg.cs, &cellsX, &cellsZ);
  grid.bmin = bmin;
  grid.bmax = bmax;
  grid.tilesX = (cellsX + cfg.tileSize - 1) / cfg.tileSize;
  grid.tilesZ = (cellsZ + cfg.tileSize - 1) / cfg.tileSize;
  grid.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  if (static_cast<long long>(grid.tilesX) * grid.tilesZ > (1 << 14)) {
    return Fail(error, "floor of " + std::to_string(cellsX) + "x" + std::to_string(cellsZ) +
                           " cells needs too many tiles; use larger cells or tiles");
  }
  return true;
}

// Builds tile (tx, tz) into Detour data (null when nothing there is walkable). Says why it
// failed in `error` without logging: it may run on a helper thread (BuildTiles logs).
bool BuildTile(const NavMeshGeometry& geometry, const NavMeshBakeSettings& s, const Grid& grid,
               int tx, int tz, unsigned char** data, int* dataSize, std::string* error) {
  *data = nullptr;
  *dataSize = 0;
  rcConfig cfg = grid.tile;
  const FloorBox reach = grid.TileReach(tx, tz);
  cfg.bmin[0] = reach.min.x;
  cfg.bmin[1] = grid.bmin.y;
  cfg.bmin[2] = reach.min.y;
  cfg.bmax[0] = reach.max.x;
  cfg.bmax[1] = grid.bmax.y;
  cfg.bmax[2] = reach.max.y;

  rcContext ctx(false);
  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return Refuse(error, "out of memory for the heightfield");
  }
  const int ntris = static_cast<int>(grid.tris.size() / 3);
  std::vector<unsigned char> areas(ntris, RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, grid.verts.data(), static_cast<int>(grid.verts.size() / 3),
                            grid.tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
    return Refuse(error, "could not rasterise the floor");
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return Refuse(error, "could not build the compact heightfield");
  }

  // Cut the obstacles out before eroding, so that erosion keeps agents clear of them too.
  // Footprints grow by half a cell: a cell the obstacle only partly covers counts as covered.
  const float grow = cfg.cs * 0.5f;
  for (const auto& o : geometry.obstacles) {
    if (!MarkedBox(o, grow).Overlaps(reach)) continue;
    const float hmin = o.base.y - s.agentMaxClimb - cfg.ch;
    const float hmax = o.base.y + std::max(o.height, cfg.ch);
    if (o.shape == NavMeshGeometry::Obstacle::Shape::Cylinder) {
      const float base[3] = {o.base.x, hmin, o.base.z};
      rcMarkCylinderArea(&ctx, base, std::abs(o.radius) + grow, hmax - hmin, RC_NULL_AREA, *chf);
    } else {
      const std::vector<float> poly = BoxFootprint(o, grow);
      rcMarkConvexPolyArea(&ctx, poly.data(), 4, hmin, hmax, RC_NULL_AREA, *chf);
    }
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return Refuse(error, "could not build walkable regions");
  }

  RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    return Refuse(error, "could not trace region contours");
  }
  if (cset->nconts == 0) return true;  // nothing walkable on this tile
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    return Refuse(error, "could not build polygons");
  }
  if (pmesh->npolys == 0) return true;
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return Refuse(error, "could not build the height detail");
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
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, data, dataSize)) {
    return Refuse(error, "could not pack a navigation mesh tile (too many vertices?)");
  }
  return true;
}

// A tile to build and, once built, its Detour data (null: nothing walkable there).
struct Built {
  int tx = 0;
  int tz = 0;
  unsigned char* data = nullptr;
  int size = 0;
};

// Builds every tile of `tiles`, on a few threads when there are several: a tile reads only the
// geometry and its own place, so it comes out the same bytes whichever thread builds it, and the
// tiles go into the mesh afterwards, on the caller's thread, in list order. A level's first bake
// is tens of tiles; a rebake after a bought machine, a few. False (every tile freed, the first
// failure in list order logged) when a tile fails.
bool BuildTiles(const NavMeshGeometry& geometry, const NavMeshBakeSettings& s, const Grid& grid,
                std::vector<Built>& tiles, std::string* error) {
  constexpr unsigned kMostThreads = 4;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto threads =
      static_cast<unsigned>(std::min<std::size_t>({tiles.size(), cores, kMostThreads}));
  std::vector<std::string> why(tiles.size());
  std::vector<char> ok(tiles.size(), 0);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < tiles.size(); i = next++) {
      Built& b = tiles[i];
      ok[i] = BuildTile(geometry, s, grid, b.tx, b.tz, &b.data, &b.size, &why[i]) ? 1 : 0;
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
  }  // the helpers are joined here
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (ok[i]) continue;
    for (Built& b : tiles) {
      dtFree(b.data);
      b.data = nullptr;
    }
    return Fail(error, why[i]);
  }
  return true;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBaker::Bake(const NavMeshGeometry& geometry,
                                            const NavMeshBakeSettings& settings,
                                            std::string* error) {
  Grid grid;
  if (!MakeGrid(geometry, settings, grid, error)) return nullptr;

  dtNavMeshParams params{};
  rcVcopy(params.orig, &grid.bmin.x);
  params.tileWidth = grid.tileWorld;
  params.tileHeight = grid.tileWorld;
  params.maxTiles = grid.tilesX * grid.tilesZ;
  // Poly references hold a tile, a polygon and a salt (at least 10 bits) in 32 bits.
  const int tileBits =
      static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxTiles))));
  params.maxPolys = 1 << std::min(22 - tileBits, 16);
  dtNavMesh* detour = dtAllocNavMesh();
  if (detour == nullptr || dtStatusFailed(detour->init(&params))) {
    dtFreeNavMesh(detour);
    Fail(error, "could not initialise the navigation mesh");
    return nullptr;
  }
  auto mesh = std::make_unique<NavMesh>(detour, settings, grid.bmin, grid.bmax);
  std::vector<Built> tiles;
  for (int tz = 0; tz < grid.tilesZ; ++tz)
    for (int tx = 0; tx < grid.tilesX; ++tx) tiles.push_back({tx, tz});
  if (!BuildTiles(geometry, settings, grid, tiles, error)) return nullptr;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    Built& b = tiles[i];
    if (b.data == nullptr) continue;
    if (dtStatusFailed(detour->addTile(b.data, b.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      for (std::size_t j = i; j < tiles.size(); ++j) dtFree(tiles[j].data);
      Fail(error, "could not add a tile to the navigation mesh");
      return nullptr;
    }
  }
  if (mesh->PolygonCount() == 0) {
    Fail(error, "nothing is walkable: obstacles and the agent radius cover the whole floor");
    return nullptr;
  }
  return mesh;
}

bool NavMeshBaker::Rebake(NavMesh& mesh, const NavMeshGeometry& before,
                          const NavMeshGeometry& after, std::string* error, int* rebuilt) {
  if (rebuilt != nullptr) *rebuilt = 0;
  if (!SameFloors(before, after)) {
    if (error != nullptr) *error = "the floors changed";
    return false;
  }
  const NavMeshBakeSettings& settings = mesh.Settings();
  Grid grid;
  if (!MakeGrid(after, settings, grid, error)) return false;

  // The obstacles that came or went (a moved one does both), matched one for one.
  std::vector<const NavMeshGeometry::Obstacle*> changed;
  std::vector<bool> matched(before.obstacles.size(), false);
  for (const auto& o : after.obstacles) {
    bool found = false;
    for (std::size_t i = 0; i < before.obstacles.size() && !found; ++i)
      if (!matched[i] && SameObstacle(before.obstacles[i], o)) matched[i] = found = true;
    if (!found) changed.push_back(&o);
  }
  for (std::size_t i = 0; i < before.obstacles.size(); ++i)
    if (!matched[i]) changed.push_back(&before.obstacles[i]);

  // The tiles that read a changed obstacle's cells (a cell more all round for the rounding).
  const float grow = settings.cellSize * 1.5f;
  std::vector<Built> built;
  for (int tz = 0; tz < grid.tilesZ; ++tz)
    for (int tx = 0; tx < grid.tilesX; ++tx)
      for (const NavMeshGeometry::Obstacle* o : changed)
        if (MarkedBox(*o, grow).Overlaps(grid.TileReach(tx, tz))) {
          built.push_back({tx, tz});
          break;
        }

  // Every new tile is built before the mesh changes, so a failure leaves it whole.
  if (!BuildTiles(after, settings, grid, built, error)) return false;
  dtNavMesh* detour = mesh.Detour();
  for (const Built& b : built) {
    if (const dtTileRef old = detour->getTileRefAt(b.tx, b.tz, 0); old != 0)
      detour->removeTile(old, nullptr, nullptr);
    if (b.data != nullptr &&
        dtStatusFailed(detour->addTile(b.data, b.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(b.data);
      Log::Error("NavMeshBaker: could not add a rebuilt tile ({}, {})", b.tx, b.tz);
    }
  }
  if (rebuilt != nullptr) *rebuilt = static_cast<int>(built.size());
  return true;
}

}  // namespace engine
