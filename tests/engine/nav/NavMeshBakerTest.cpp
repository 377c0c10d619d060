#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBaker.h"

using namespace engine;

namespace {

// A 20 x 10 room with a 2 x 6 box in the middle and a pillar off to one side.
NavMeshGeometry Room() {
  NavMeshGeometry g;
  g.AddFloor({-10.0f, -5.0f}, {10.0f, 5.0f});
  g.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 6.0f});
  g.AddCylinder({6.0f, 0.0f, 0.0f}, 1.0f);
  return g;
}

// Works on the ground plane: the y of `lo` and `hi` is compared with the point's z, and height is
// ignored. The bounds are strict, so a point exactly on an edge counts as outside.
bool InBox(glm::vec3 p, glm::vec2 lo, glm::vec2 hi, float grow = 0.0f) {
  return p.x > lo.x - grow && p.x < hi.x + grow && p.z > lo.y - grow && p.z < hi.y + grow;
}

}  // namespace

TEST(NavMeshBaker, ObstacleFootprintsAreCutOutWithAgentClearance) {
  const auto mesh = NavMeshBaker::Bake(Room());
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->PolygonCount(), 0);
  const float r = mesh->Settings().agentRadius;

  EXPECT_TRUE(mesh->SamplePosition({-5.0f, 0.0f, 0.0f}, 0.1f).has_value());
  EXPECT_FALSE(mesh->SamplePosition({0.0f, 0.0f, 0.0f}, 0.5f).has_value());
  EXPECT_FALSE(mesh->SamplePosition({6.0f, 0.0f, 0.0f}, 0.5f).has_value());
  // Walls keep the radius too.
  EXPECT_FALSE(mesh->SamplePosition({-9.9f, 0.0f, 0.0f}, 0.1f).has_value());

  // From inside an obstacle, the nearest walkable point is outside it by about the radius.
  const auto out = mesh->NearestPoint({0.9f, 0.0f, 0.0f});
  ASSERT_TRUE(out.has_value());
  // The 0.2 taken off the radius is slack for the baked edge, which need not lie exactly one
  // radius from the box.
  EXPECT_FALSE(InBox(*out, {-1.0f, -3.0f}, {1.0f, 3.0f}, r - 0.2f));
  const auto outPillar = mesh->NearestPoint({6.0f, 0.0f, 0.2f});
  ASSERT_TRUE(outPillar.has_value());
  EXPECT_GT(glm::distance(glm::vec2(outPillar->x, outPillar->z), glm::vec2(6.0f, 0.0f)),
            1.0f + r - 0.2f);
}

TEST(NavMeshBaker, TurnedBoxBlocksItsOwnFootprint) {
  NavMeshGeometry g;
  g.AddFloor({-5.0f, -5.0f}, {5.0f, 5.0f});
  // 8 x 1 bar turned by 90°: it runs along z.
  g.AddBox({0.0f, 0.0f, 0.0f}, {8.0f, 1.0f}, 90.0f);
  const auto mesh = NavMeshBaker::Bake(g);
  ASSERT_NE(mesh, nullptr);
  // Turned, the bar covers x -0.5..0.5 and z -4..4. Without the turn, both expectations here would
  // flip.
  EXPECT_FALSE(mesh->SamplePosition({0.0f, 0.0f, 3.0f}, 0.2f).has_value());
  EXPECT_TRUE(mesh->SamplePosition({3.0f, 0.0f, 0.0f}, 0.2f).has_value());
}

TEST(NavMeshBaker, PathGoesAroundAndUnreachableGoalsEndNearest) {
  NavMeshGeometry g = Room();
  g.AddFloor({20.0f, -5.0f}, {30.0f, 5.0f});  // an island nobody can walk to
  const auto mesh = NavMeshBaker::Bake(g);
  ASSERT_NE(mesh, nullptr);

  const auto path = mesh->FindPath({-5.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
  // The straight line along z = 0 would cross the box, so at least one corner must lie between
  // start and goal.
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.back().x, 3.0f, 0.05f);
  for (std::size_t i = 1; i < path.size(); ++i) {
    // Segments between corners never enter the box: sample them.
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
      const glm::vec3 p = glm::mix(path[i - 1], path[i], t);
      EXPECT_FALSE(InBox(p, {-1.0f, -3.0f}, {1.0f, 3.0f}));
    }
  }
  EXPECT_TRUE(mesh->IsReachable({-5.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(mesh->IsReachable({-5.0f, 0.0f, 0.0f}, {25.0f, 0.0f, 0.0f}));
  const auto partial = mesh->FindPath({-5.0f, 0.0f, 0.0f}, {25.0f, 0.0f, 0.0f});
  ASSERT_FALSE(partial.empty());
  // The path stops at the room's edge facing the island: x = 10 less the agent radius.
  EXPECT_NEAR(partial.back().x, 10.0f - mesh->Settings().agentRadius, 0.25f);
}

TEST(NavMeshBaker, BadInputFailsWithAReason) {
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshBakeSettings settings;
    const char* fragment;
  };
  NavMeshBakeSettings badCell;
  badCell.cellSize = 0.0f;
  NavMeshGeometry blocked;
  // The 5 x 5 box spans -0.5..4.5 on both axes and so covers the whole 4 x 4 floor.
  blocked.AddFloor({0.0f, 0.0f}, {4.0f, 4.0f}).AddBox({2.0f, 0.0f, 2.0f}, {5.0f, 5.0f});
  const Case cases[] = {
      {"empty", NavMeshGeometry{}, {}, "no floor"},
      {"sliver", NavMeshGeometry{}.AddFloor({0.0f, 0.0f}, {5.0f, 0.05f}), {}, "floor 0"},
      {"cell size", NavMeshGeometry{}.AddFloor({0.0f, 0.0f}, {5.0f, 5.0f}), badCell,
       "bad bake settings"},
      {"all blocked", blocked, {}, "nothing is walkable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created afresh before each bake, so a message from one case can't satisfy the next.
    LogCapture log;
    std::string error;
    EXPECT_EQ(NavMeshBaker::Bake(c.geometry, c.settings, &error), nullptr);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_TRUE(log.ContainsFragment(c.fragment));
  }
}

namespace {

// Tile (x, z) of two meshes holds the same polygons and detail (links, made when tiles join,
// may sit in another order).
void ExpectSameTile(const dtNavMesh& a, const dtNavMesh& b, int x, int z) {
  SCOPED_TRACE(testing::Message() << "tile " << x << "," << z);
  const dtMeshTile* ta = a.getTileAt(x, z, 0);
  const dtMeshTile* tb = b.getTileAt(x, z, 0);
  ASSERT_EQ(ta != nullptr, tb != nullptr);
  if (!ta) return;
  const dtMeshHeader& ha = *ta->header;
  const dtMeshHeader& hb = *tb->header;
  ASSERT_EQ(ha.polyCount, hb.polyCount);
  ASSERT_EQ(ha.vertCount, hb.vertCount);
  ASSERT_EQ(ha.detailVertCount, hb.detailVertCount);
  ASSERT_EQ(ha.detailTriCount, hb.detailTriCount);
  EXPECT_TRUE(std::equal(ta->verts, ta->verts + 3 * ha.vertCount, tb->verts));
  EXPECT_TRUE(
      std::equal(ta->detailVerts, ta->detailVerts + 3 * ha.detailVertCount, tb->detailVerts));
  EXPECT_TRUE(std::equal(ta->detailTris, ta->detailTris + 4 * ha.detailTriCount, tb->detailTris));
  for (int i = 0; i < ha.polyCount; ++i) {
    const dtPoly& pa = ta->polys[i];
    const dtPoly& pb = tb->polys[i];
    EXPECT_EQ(pa.vertCount, pb.vertCount);
    EXPECT_TRUE(std::equal(pa.verts, pa.verts + pa.vertCount, pb.verts));
    EXPECT_TRUE(std::equal(pa.neis, pa.neis + pa.vertCount, pb.neis));
  }
}

}  // namespace

// A machine bought and a pillar taken away: only the tiles under them are built again, and the
// mesh is the one a fresh bake of the new floor gives.
TEST(NavMeshBaker, ARebakeBuildsOnlyTheTouchedTilesAndEqualsAFreshBake) {
  NavMeshGeometry before;  // a floor the size of the largest level's
  before.AddFloor({-20.0f, -15.0f}, {20.0f, 15.0f});
  before.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 6.0f});
  before.AddCylinder({6.0f, 0.0f, 0.0f}, 1.0f);
  NavMeshGeometry after = before;
  after.obstacles.pop_back();                       // the pillar at (6, 0)
  after.AddBox({-6.0f, 0.0f, 3.0f}, {1.5f, 1.2f});  // a machine
  NavMeshBakeSettings settings;
  settings.tileCells = 32;
  const auto mesh = NavMeshBaker::Bake(before, settings);
  ASSERT_NE(mesh, nullptr);
  const dtNavMesh& detour = *mesh->Detour();
  int tiles = 0;
  for (int i = 0; i < detour.getMaxTiles(); ++i) tiles += detour.getTile(i)->header ? 1 : 0;
  ASSERT_GT(tiles, 40);

  std::string error;
  int rebuilt = -1;
  ASSERT_TRUE(NavMeshBaker::Rebake(*mesh, before, after, &error, &rebuilt)) << error;
  EXPECT_GT(rebuilt, 0);
  EXPECT_LE(rebuilt, tiles / 5);
  EXPECT_FALSE(mesh->SamplePosition({-6.0f, 0.0f, 3.0f}, 0.5f).has_value());
  EXPECT_TRUE(mesh->SamplePosition({6.0f, 0.0f, 0.0f}, 0.1f).has_value());
  EXPECT_TRUE(mesh->IsReachable({-19.0f, 0.0f, -14.0f}, {19.0f, 0.0f, 14.0f}));

  const auto fresh = NavMeshBaker::Bake(after, settings);
  ASSERT_NE(fresh, nullptr);
  for (int z = 0; z < 12; ++z)
    for (int x = 0; x < 12; ++x) ExpectSameTile(detour, *fresh->Detour(), x, z);

  // Nothing changed: nothing is built; other floors: not rebaked in place, the mesh untouched.
  ASSERT_TRUE(NavMeshBaker::Rebake(*mesh, after, after, &error, &rebuilt));
  EXPECT_EQ(rebuilt, 0);
  NavMeshGeometry wider = after;
  wider.floors[0].max.x += 4.0f;
  EXPECT_FALSE(NavMeshBaker::Rebake(*mesh, after, wider, &error, &rebuilt));
  EXPECT_FALSE(mesh->SamplePosition({22.0f, 0.0f, 0.0f}, 0.5f).has_value());
  for (int z = 0; z < 12; ++z)
    for (int x = 0; x < 12; ++x) ExpectSameTile(detour, *fresh->Detour(), x, z);
}
