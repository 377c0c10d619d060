/*
 * Checks the layout arithmetic on bare objects, with no world or frame loop: the parent rect or
 * screen size is passed in by hand and the result compared with worked numbers. Rects are x, y,
 * width, height with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One row of the table. Anchors are fractions of the parent and the pivot a fraction of the
// element; the size delta is added to the span between the anchors.
struct LayoutCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;
};

TEST(RectTransformTest, LayoutTable) {
  const Rect parent{0, 0, 1000, 500};
  // In the margins row the anchors span 1000 x 500, so a delta of (-40, -20) leaves 960 x 480, and
  // the centred pivot puts its corner at (500 - 480, 250 - 240) = (20, 10).
  const LayoutCase cases[] = {
      {"centred point anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {450, 225, 100, 50}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {20, -10},
       {200, 80},
       {20, 410, 200, 80}},
      {"bottom-right, pivot bottom-right",
       {1, 0},
       {1, 0},
       {1, 0},
       {-5, 5},
       {100, 100},
       {895, 5, 100, 100}},
      {"stretch all with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       {20, 10, 960, 480}},
      {"stretch across the top bar",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 120},
       {0, 380, 1000, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    // Set before size and position, since both are laid out about the pivot.
    rt.pivot = c.pivot;
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    Rect r = rt.ComputeRect(parent);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // The derived properties read back what was set.
    EXPECT_EQ(rt.AnchoredPosition(), c.anchoredPosition);
    EXPECT_EQ(rt.SizeDelta(), c.sizeDelta);
  }
}

TEST(RectTransformTest, NestedInAnOffsetParent) {
  RectTransform child;
  child.anchorMin = {0, 0};
  child.anchorMax = {0.5f, 1};
  child.offsetMin = {10, 10};
  child.offsetMax = {-10, -10};
  // The anchors cover x 100 to 300 and y 200 to 500; the offsets then pull each side in by 10.
  Rect r = child.ComputeRect(Rect{100, 200, 400, 300});
  EXPECT_EQ(r, (Rect{110, 210, 180, 280}));
}

TEST(RectTransformTest, SafeAreaAnchorsOfATallPhone) {
  RectTransform panel;
  // The area becomes fractions of the screen: 100 / 2340 = 0.0427 at the bottom and 2200 / 2340 =
  // 0.9402 at the top.
  panel.FitToArea({0, 100, 1080, 2100}, {1080, 2340});
  EXPECT_NEAR(panel.anchorMin.x, 0.0f, 1e-4f);
  EXPECT_NEAR(panel.anchorMin.y, 0.0427f, 1e-4f);
  EXPECT_NEAR(panel.anchorMax.x, 1.0f, 1e-4f);
  EXPECT_NEAR(panel.anchorMax.y, 0.9402f, 1e-4f);
  EXPECT_EQ(panel.ComputeRect({0, 0, 1080, 2340}), (Rect{0, 100, 1080, 2100}));
}

// The lower edges belong to the rect and the upper ones do not, so a point on the border shared by
// two neighbours hits just one.
TEST(RectTransformTest, RectContainsHalfOpenEdges) {
  Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({9.99f, 9.99f}));
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({-0.01f, 5}));
}

TEST(CanvasTest, ScaleFollowsWidthHeightOrTheirLogMix) {
  Canvas canvas;
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0.0f;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 960}), 0.5f);
  canvas.matchWidthOrHeight = 1.0f;
  // Matching height alone gives 720 / 1920 = 0.375, whatever the width.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({1280, 720}), 0.375f);
  canvas.matchWidthOrHeight = 0.5f;
  // Geometric mean of 1280/1080 and 720/1920.
  EXPECT_NEAR(canvas.ScaleFactor({1280, 720}), std::sqrt((1280.0f / 1080) * (720.0f / 1920)),
              1e-5f);
  // The root rect is in canvas units: the scale is about 0.667, so 1280 px is about 1920 units
  // wide, and multiplying back must give the screen.
  Rect root = canvas.RootRect({1280, 720});
  EXPECT_NEAR(root.width * canvas.ScaleFactor({1280, 720}), 1280.0f, 1e-3f);
  // An empty screen yields 1 rather than 0, so dividing by the scale stays finite.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({0, 0}), 1.0f);
}

}  // namespace
}  // namespace engine
