#include <gtest/gtest.h>

#include "engine/physics/TriggerTracker.h"

using engine::ShapePair;
using engine::TriggerEvent;
using engine::TriggerTracker;
using Kind = TriggerEvent::Kind;

namespace {

std::vector<TriggerEvent> Feed(TriggerTracker& t, std::vector<ShapePair> pairs) {
  std::vector<TriggerEvent> out;
  t.Update(std::move(pairs), out);
  return out;
}

}  // namespace

TEST(TriggerTracker, EnterStayExitAcrossSteps) {
  TriggerTracker t;
  EXPECT_EQ(Feed(t, {ShapePair::Of(2, 1)}), (std::vector<TriggerEvent>{{Kind::Enter, {1, 2}}}));
  EXPECT_EQ(Feed(t, {{1, 2}}), (std::vector<TriggerEvent>{{Kind::Stay, {1, 2}}}));
  EXPECT_EQ(Feed(t, {}), (std::vector<TriggerEvent>{{Kind::Exit, {1, 2}}}));
  EXPECT_TRUE(Feed(t, {}).empty());
}

TEST(TriggerTracker, ExitsComeFirstThenEntersThenStaysEachInPairOrder) {
  TriggerTracker t;
  Feed(t, {{1, 5}, {3, 4}, {1, 2}});
  // {1,2} and {3,4} stay, {1,5} leaves, {2,9} and {0,7} arrive (duplicates and order ignored).
  const auto events = Feed(t, {{3, 4}, {2, 9}, {1, 2}, {0, 7}, {2, 9}});
  EXPECT_EQ(events, (std::vector<TriggerEvent>{{Kind::Exit, {1, 5}},
                                               {Kind::Enter, {0, 7}},
                                               {Kind::Enter, {2, 9}},
                                               {Kind::Stay, {1, 2}},
                                               {Kind::Stay, {3, 4}}}));
}

TEST(TriggerTracker, ForgetEndsWithoutExitAndOverlapAgainIsAFreshEnter) {
  TriggerTracker t;
  Feed(t, {{1, 2}, {2, 3}, {4, 5}});
  t.Forget(2);
  EXPECT_FALSE(t.IsTouching({1, 2}));
  EXPECT_TRUE(t.IsTouching({4, 5}));
  // Shape 2 is gone: its pairs vanish silently, the others carry on.
  EXPECT_EQ(Feed(t, {{4, 5}}), (std::vector<TriggerEvent>{{Kind::Stay, {4, 5}}}));
  // Had it come back under the same id (the tracker does not care), it would enter afresh.
  EXPECT_EQ(Feed(t, {{1, 2}, {4, 5}}),
            (std::vector<TriggerEvent>{{Kind::Enter, {1, 2}}, {Kind::Stay, {4, 5}}}));
}
