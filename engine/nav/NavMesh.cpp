/*
 * Owns a Detour mesh and answers point and path queries on it. FindNearest snaps a world point to
 * a polygon by widening its search box, and NearestPoint, FindPath and, through it, IsReachable
 * build on that; SamplePosition makes a single search within a given distance. The methods are
 * const but share one query object whose working nodes a path search overwrites, so path searches
 * on one mesh must not overlap across threads.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

namespace engine {

namespace {

constexpr int kQueryNodes = 4096;
// A longer corridor is cut at this many polygons, and FindPath then treats it as a partial path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxStraightPath = 256;

}  // namespace

NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshBakeSettings& settings, glm::vec3 boundsMin,
                 glm::vec3 boundsMax)
    : _mesh(mesh),
      _query(dtAllocNavMeshQuery()),
      _filter(std::make_unique<dtQueryFilter>()),
      _settings(settings),
      _boundsMin(boundsMin),
      _boundsMax(boundsMax) {
  _query->init(_mesh, kQueryNodes);
}

NavMesh::~NavMesh() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

int NavMesh::PolygonCount() const {
  const dtNavMesh* mesh = _mesh;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Tile slots can be empty, which shows as a missing header.
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

std::optional<glm::vec3> NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const {
  // The floor of 0.01 keeps the box from going flat when maxDistance is 0.
  const float ext[3] = {std::max(maxDistance, 0.01f), _settings.agentHeight,
                        std::max(maxDistance, 0.01f)};
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  _query->findNearestPoly(&point.x, ext, _filter.get(), &ref, &nearest.x);
  if (ref == 0) return std::nullopt;
  // The box is square in plan, so its corners lie beyond maxDistance: with 2, a point 1.5 away on
  // both axes is about 2.12 off and is rejected here.
  const glm::vec2 d(nearest.x - point.x, nearest.z - point.z);
  if (d.x * d.x + d.y * d.y > maxDistance * maxDistance + 1e-6f) return std::nullopt;
  return nearest;
}

bool NavMesh::FindNearest(glm::vec3 point, dtPolyRef* ref, glm::vec3* nearest) const {
  // Search a small box first (the usual case: the point is on or next to the mesh), then widen
  // until the box covers the whole mesh.
  const float reach =
      std::max({std::abs(point.x - _boundsMin.x), std::abs(point.x - _boundsMax.x),
                std::abs(point.z - _boundsMin.z), std::abs(point.z - _boundsMax.z)});
  // The half-width runs 1, 4, 16 and so on. With a reach of 10, the boxes of 1, 4 and 16 are
  // searched before giving up, since the test against reach comes after the search.
  for (float r = 1.0f;; r *= 4.0f) {
    const float ext[3] = {r, std::max(_settings.agentHeight, r * 0.5f), r};
    dtPolyRef found = 0;
    float p[3] = {point.x, point.y, point.z};
    float out[3] = {point.x, point.y, point.z};
    _query->findNearestPoly(p, ext, _filter.get(), &found, out);
    if (found != 0) {
      // The outputs are written only on success, and either may be null.
      if (ref != nullptr) *ref = found;
      if (nearest != nullptr) *nearest = glm::vec3(out[0], out[1], out[2]);
      return true;
    }
    if (r > reach) return false;
  }
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 point) const {
  glm::vec3 nearest;
  if (!FindNearest(point, nullptr, &nearest)) return std::nullopt;
  return nearest;
}

std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  glm::vec3 start;
  glm::vec3 end;
  if (!FindNearest(from, &startRef, &start) || !FindNearest(to, &endRef, &end)) return {};
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  _query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(), polys, &npolys,
                   kMaxPathPolys);
  if (npolys == 0) return {};
  if (polys[npolys - 1] != endRef) {
    // Partial path: head for the reachable point nearest the goal.
    _query->closestPointOnPoly(polys[npolys - 1], &end.x, &end.x, nullptr);
  }
  float straight[kMaxStraightPath * 3];
  int ncorners = 0;
  _query->findStraightPath(&start.x, &end.x, polys, npolys, straight, nullptr, nullptr, &ncorners,
                           kMaxStraightPath);
  std::vector<glm::vec3> out;
  out.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) {
    out.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  }
  return out;
}

bool NavMesh::IsReachable(glm::vec3 from, glm::vec3 to, float tolerance) const {
  const std::vector<glm::vec3> path = FindPath(from, to);
  if (path.empty()) return false;
  // Measured in plan against `to` as given, not its snapped point: with a tolerance of 0.05, a
  // target 0.2 outside the mesh edge fails. Height is ignored.
  const glm::vec3 d = path.back() - to;
  return d.x * d.x + d.z * d.z <= tolerance * tolerance;
}

}  // namespace engine
