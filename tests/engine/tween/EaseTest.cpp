/*
 * Checks the easing curves against a table of known points, at and beyond their ends, and through
 * their names. The table samples chosen curves, while the other tests walk the enum by number and
 * so reach each value from 0 to InOutBounce. A curve added after that one would be left out until
 * both loop bounds are moved.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// One sample of a curve. The expected value may leave 0 to 1: InBack dips to about -0.088 at 0.5,
// and OutElastic reaches 1.25 at 0.1.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Reference values worked out by hand from the closed forms.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::Linear, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, 0.1464466f},  {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.75f, 0.8535534f},  {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},     {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},          {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::OutQuint, 0.5f, 0.96875f},      {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},        {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::OutBounce, 0.25f, 0.47265625f}, {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.75f, 0.97265625f}, {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.5f, 0.5f},       {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InBack, 0.5f, -0.0876975f},     {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::OutElastic, 0.1f, 1.25f},
};

TEST(Ease, KeyPointsMatchTheClosedForms) {
  for (const EasePoint& p : kPoints) {
    // For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
  }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << EaseName(ease);
    // Times outside 0 to 1 are held at the nearer end, so a tween that overshoots its duration
    // still lands exactly on its end value.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << EaseName(ease);
    // Continuous at both ends: no jump when a tween starts or finishes.
    EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 0.01f) << EaseName(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-6f), 1.0f, 0.01f) << EaseName(ease);
  }
}

TEST(Ease, NamesRoundTrip) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(ease), parsed)) << EaseName(ease);
    EXPECT_EQ(parsed, ease);
  }
  // A name that is not known must leave the output argument as it was.
  Ease untouched = Ease::OutBounce;
  EXPECT_FALSE(ParseEase("OutWobble", untouched));
  EXPECT_EQ(untouched, Ease::OutBounce);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
