#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SplineRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

using Point = SplineRenderer::ControlPoint;

// Yarn wound on a spool: a helix of radius 0.5 rising 0.1 per turn, 8 points a turn.
std::vector<Point> Winding(int turns) {
  std::vector<Point> points;
  for (int i = 0; i <= turns * 8; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 8.0f;
    points.push_back({{0.5f * std::cos(a), 0.1f * static_cast<float>(i) / 8.0f, 0.5f * std::sin(a)},
                      {0, 1, 0},
                      0.1f,
                      {1, 1, 1, 1}});
  }
  return points;
}

class SplineRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { spline = GameObject::Create("spool")->AddComponent<SplineRenderer>(); }
  // A straight line along +x, `length` long, through `count` evenly spaced points.
  void Straight(float length, int count) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
      points.push_back({{length * static_cast<float>(i) / static_cast<float>(count - 1), 0, 0}});
    spline->SetControlPoints(points);
  }

  World world;
  FrameLoop loop{world};
  SplineRenderer* spline = nullptr;
};

TEST_F(SplineRendererTest, TheCurvePassesThroughEveryControlPoint) {
  spline->SetControlPoints(Winding(2));
  spline->RebuildImmediate();
  const auto& samples = spline->Samples();
  ASSERT_EQ(samples.size(), 16u * 8u + 1u);
  for (int i = 0; i < spline->ControlPointCount(); ++i) {
    const glm::vec3 at = samples[static_cast<std::size_t>(i) * 8].position;
    EXPECT_LT(glm::distance(at, spline->GetControlPoint(i).position), 1e-5f) << i;
  }
  // Between them it stays on the spool (the end stretches, continued straight, bulge in a little).
  float worst = 0;
  for (std::size_t k = 8; k + 8 < samples.size(); ++k)
    worst = std::max(
        worst,
        std::abs(glm::length(glm::vec2(samples[k].position.x, samples[k].position.z)) - 0.5f));
  EXPECT_LT(worst, 0.01f);
  // Two turns of circumference pi: the length is about 2 pi.
  EXPECT_NEAR(spline->Length(), 2 * 3.14159f, 0.05f);
}

TEST_F(SplineRendererTest, ClipRangeKeepsThatShareOfTheLength) {
  Straight(10, 6);
  struct Case {
    float start, end;
    float length;  // drawn
    float from;    // x of the first drawn sample
  };
  const Case cases[] = {{0, 1, 10, 0},   {0, 0.5f, 5, 0},       {0.25f, 0.75f, 5, 2.5f},
                        {0.9f, 1, 1, 9}, {0, 0.033f, 0.33f, 0}, {-1, 2, 10, 0}};
  for (const Case& c : cases) {
    spline->SetClipRange(c.start, c.end);
    spline->RebuildImmediate();
    EXPECT_NEAR(spline->ClippedLength(), c.length, 1e-4f) << c.start << ".." << c.end;
    ASSERT_FALSE(spline->Samples().empty());
    EXPECT_NEAR(spline->Samples().front().position.x, c.from, 1e-4f);
    EXPECT_NEAR(spline->Samples().back().position.x, c.from + c.length, 1e-4f);
    EXPECT_NEAR(spline->Samples().front().distance, c.from, 1e-4f);
  }
}

TEST_F(SplineRendererTest, AnEmptyRangeOrTooFewPointsDrawNothing) {
  Straight(10, 6);
  spline->SetClipRange(0, 0);  // an empty spool
  spline->RebuildImmediate();
  EXPECT_TRUE(spline->Samples().empty());
  EXPECT_EQ(spline->ClippedLength(), 0.0f);
  EXPECT_TRUE(spline->BuildTube().vertices.empty());

  spline->SetClipRange(0.7f, 0.2f);  // start past end: held to the end
  EXPECT_EQ(spline->ClipStart(), 0.2f);
  EXPECT_EQ(spline->ClipEnd(), 0.2f);

  spline->SetClipRange(0, 1);
  spline->SetControlPoints({Point{{1, 2, 3}}});
  spline->RebuildImmediate();
  EXPECT_TRUE(spline->Samples().empty());
  EXPECT_EQ(spline->Length(), 0.0f);
}

TEST_F(SplineRendererTest, EditsWaitForTheEndOfTheFrameUnlessRebuiltAtOnce) {
  Straight(10, 6);
  loop.RunFrame(1 / 60.0f);
  const auto version = spline->Version();
  EXPECT_NEAR(spline->ClippedLength(), 10, 1e-4f);

  spline->SetClipRange(0, 0.4f);
  EXPECT_TRUE(spline->NeedsRebuild());
  EXPECT_NEAR(spline->ClippedLength(), 10, 1e-4f);  // not yet
  loop.RunFrame(1 / 60.0f);
  EXPECT_NEAR(spline->ClippedLength(), 4, 1e-4f);
  EXPECT_EQ(spline->Version(), version + 1);

  loop.RunFrame(1 / 60.0f);  // nothing changed: no rebuild
  EXPECT_EQ(spline->Version(), version + 1);

  spline->SetControlPoint(5, Point{{20, 0, 0}});
  spline->RebuildImmediate();
  EXPECT_NEAR(spline->Length(), 20, 1e-3f);
  EXPECT_NEAR(spline->ClippedLength(), 8, 1e-3f);
}

// Nothing draws the world (a headless run): edits wait, however many frames pass, for the first
// frame that is drawn, or for RebuildImmediate.
TEST_F(SplineRendererTest, UndrawnEditsWaitForADrawnFrame) {
  Straight(10, 6);
  loop.RunFrame(1 / 60.0f);
  world.Settings().drawn = false;
  spline->SetClipRange(0, 0.4f);
  loop.RunFrames(3, 1 / 60.0f);
  EXPECT_TRUE(spline->NeedsRebuild());
  EXPECT_NEAR(spline->ClippedLength(), 10, 1e-4f);

  world.Settings().drawn = true;
  loop.RunFrame(1 / 60.0f);
  EXPECT_FALSE(spline->NeedsRebuild());
  EXPECT_NEAR(spline->ClippedLength(), 4, 1e-4f);

  world.Settings().drawn = false;
  spline->SetClipRange(0, 0.5f);
  spline->RebuildImmediate();
  EXPECT_NEAR(spline->ClippedLength(), 5, 1e-4f);
}

TEST_F(SplineRendererTest, FramesAreOrthonormalAndRightHandedTheEngineWay) {
  spline->SetControlPoints(Winding(2));
  for (bool automatic : {false, true}) {
    spline->SetAutoOrient(automatic);
    spline->RebuildImmediate();
    for (const auto& s : spline->Samples()) {
      EXPECT_NEAR(glm::length(s.tangent), 1, 1e-4f);
      EXPECT_NEAR(glm::length(s.normal), 1, 1e-4f);
      EXPECT_NEAR(glm::dot(s.normal, s.tangent), 0, 1e-4f);
      // x right, y up, z forward: right = cross(up, forward).
      EXPECT_LT(glm::distance(s.right, glm::cross(s.normal, s.tangent)), 1e-4f);
    }
  }
  Straight(10, 3);
  spline->RebuildImmediate();
  const auto& s = spline->Samples().front();  // along +x with the normal up: right is -z
  EXPECT_LT(glm::distance(s.right, glm::vec3(0, 0, -1)), 1e-5f);
}

TEST_F(SplineRendererTest, AutomaticOrientationTurnsWithTheCurveOnceAndThenStaysFrozen) {
  // Control normals all pointing up: along a helix that is nearly the tangent's plane's normal,
  // so without automatic orientation the frames follow them.
  spline->SetControlPoints(Winding(3));
  spline->RebuildImmediate();
  for (const auto& s : spline->Samples()) EXPECT_GT(s.normal.y, 0.98f);

  // Give the points scattered normals: without orientation the frames jump around.
  for (int i = 0; i < spline->ControlPointCount(); ++i) {
    Point p = spline->GetControlPoint(i);
    p.normal = i % 2 ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    spline->SetControlPoint(i, p);
  }
  spline->RebuildImmediate();
  float worstTurn = 0;
  for (std::size_t k = 1; k < spline->Samples().size(); ++k)
    worstTurn = std::max(
        worstTurn, 1 - glm::dot(spline->Samples()[k - 1].normal, spline->Samples()[k].normal));
  EXPECT_GT(worstTurn, 0.5f);

  // Switched on: the frames turn smoothly, and the result is written into the points.
  spline->SetAutoOrient(true);
  spline->RebuildImmediate();
  const std::vector<SplineRenderer::Sample> oriented = spline->Samples();
  worstTurn = 0;
  for (std::size_t k = 1; k < oriented.size(); ++k)
    worstTurn = std::max(worstTurn, 1 - glm::dot(oriented[k - 1].normal, oriented[k].normal));
  EXPECT_LT(worstTurn, 0.05f);  // never more than some 18 degrees from one sample to the next
  for (int i = 0; i < spline->ControlPointCount(); ++i)
    EXPECT_LT(glm::distance(spline->GetControlPoint(i).normal,
                            oriented[static_cast<std::size_t>(i) * 8].normal),
              1e-5f);

  // Switched off again: frozen as oriented, rebuilds and all (exact at the control points,
  // interpolated between them, within some three degrees).
  spline->SetAutoOrient(false);
  spline->SetClipRange(0, 1);
  spline->RebuildImmediate();
  ASSERT_EQ(spline->Samples().size(), oriented.size());
  for (std::size_t k = 0; k < oriented.size(); ++k)
    EXPECT_LT(glm::distance(spline->Samples()[k].normal, oriented[k].normal), k % 8 ? 0.05f : 1e-5f)
        << k;
}

TEST_F(SplineRendererTest, TubeWrapsTheClippedPartFacingOutward) {
  spline->SetControlPoints(Winding(1));
  spline->radius = 0.05f;
  spline->SetClipRange(0, 0.5f);
  spline->RebuildImmediate();
  const PrimitiveMesh tube = spline->BuildTube(6);
  const auto& samples = spline->Samples();
  ASSERT_EQ(tube.vertices.size(), samples.size() * 6);
  ASSERT_EQ(tube.indices.size(), (samples.size() - 1) * 6 * 6);
  // Every vertex sits radius x size off its sample; size 0.1 here.
  for (std::size_t v = 0; v < tube.vertices.size(); ++v)
    EXPECT_NEAR(glm::distance(tube.vertices[v].position, samples[v / 6].position), 0.005f, 1e-5f);
  // cross(b - a, c - a) points out of the surface, along the vertex normals.
  for (std::size_t t = 0; t < tube.indices.size(); t += 3) {
    const auto& a = tube.vertices[tube.indices[t]];
    const auto& b = tube.vertices[tube.indices[t + 1]];
    const auto& c = tube.vertices[tube.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << t;
  }
}

TEST_F(SplineRendererTest, EnlistsWhileSwitchedOn) {
  EXPECT_TRUE(Registry<SplineRenderer>::Current().Contains(*spline));
  spline->gameObject().SetActive(false);
  EXPECT_FALSE(Registry<SplineRenderer>::Current().Contains(*spline));
  spline->gameObject().SetActive(true);
  EXPECT_TRUE(Registry<SplineRenderer>::Current().Contains(*spline));
}

}  // namespace
