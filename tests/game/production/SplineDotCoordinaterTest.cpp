/*
 * Checks how a list of rings of points turns into one continuous winding and then into the control
 * points of a spline. Both tests start from the same two rings and widen them first, because the
 * winding is laid from the widened rings. The laid points are then handed to a spline renderer in
 * a live world and read back.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SplineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/production/SplineDotCoordinater.h"

namespace {

using game::SplineDotCoordinater;

// Two rings of two points: (0.2, 0, 0) and (-0.2, 0, 0.3) inside, a second ring at height 0.5.
SplineDotCoordinater TwoRings() {
  SplineDotCoordinater tool;
  // The 9s are filler: widening takes x and z from the ring inside and keeps only this ring's own
  // height, 0.5.
  tool.initialStructList = {{{{0.2f, 0.0f, 0.0f}, {-0.2f, 0.0f, 0.3f}}},
                            {{{9.0f, 0.5f, 9.0f}, {9.0f, 0.5f, 9.0f}}}};
  return tool;
}

TEST(SplineDotCoordinater, EachRingLiesOneStepFurtherOutAtItsOwnHeight) {
  SplineDotCoordinater tool = TwoRings();
  tool.WidenRings();
  const auto& outer = tool.initialStructList[1].initialDotPointList;
  // Each non-zero coordinate moves 0.1 away from zero by its sign: 0.2 gives 0.3, -0.2 gives -0.3
  // and 0.3 gives 0.4.
  EXPECT_EQ(outer[0], glm::vec3(0.3f, 0.5f, 0.0f));  // a coordinate at 0 stays there
  EXPECT_EQ(outer[1], glm::vec3(-0.3f, 0.5f, 0.4f));
}

TEST(SplineDotCoordinater, TheWindingGoesUpTheFirstLayerAndDownTheNextInReverse) {
  SplineDotCoordinater tool = TwoRings();
  tool.WidenRings();
  tool.LayWinding();
  // Two layers of 15 rows with two points each give 60 points; rows count from 0, so the top one
  // is 14 row heights up.
  ASSERT_EQ(tool.dotPointList.size(), 2u * 2u * 15u);
  const float top = 14 * SplineDotCoordinater::kRowHeight;
  struct Case {
    std::size_t index;
    glm::vec3 point;
  };
  const Case cases[] = {
      {0, {0.2f, 0.0f, 0.0f}},  // first layer, bottom row, in order
      {1, {-0.2f, 0.0f, 0.3f}},        {2, {0.2f, SplineDotCoordinater::kRowHeight, 0.0f}},
      {29, {-0.2f, top, 0.3f}},         // its top row
      {30, {-0.3f, 0.5f + top, 0.4f}},  // second layer from the top, reversed
      {31, {0.3f, 0.5f + top, 0.0f}},  {59, {0.3f, 0.5f, 0.0f}},  // down at its bottom row
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(tool.dotPointList[c.index].x, c.point.x, 1e-6f) << c.index;
    EXPECT_NEAR(tool.dotPointList[c.index].y, c.point.y, 1e-5f) << c.index;
    EXPECT_NEAR(tool.dotPointList[c.index].z, c.point.z, 1e-6f) << c.index;
  }

  engine::World world;
  auto* spline = engine::GameObject::Create("Winding")->AddComponent<engine::SplineRenderer>();
  tool.SetSpline(*spline);
  ASSERT_EQ(spline->ControlPointCount(), 60);
  EXPECT_EQ(spline->GetControlPoint(30).position, tool.dotPointList[30]);
  EXPECT_EQ(spline->GetControlPoint(30).normal, glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(spline->GetControlPoint(30).size, 0.1f);
}

}  // namespace
