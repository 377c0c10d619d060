/*
 * Runs GuideTarget::Choose over a table of small floors and checks the kind, position and hint it
 * returns. The rows share a few pads, piles and stations, placed so that picking by distance alone
 * would give the wrong goal.
 */
#include <gtest/gtest.h>

#include "game/level/GuideTarget.h"

namespace game {
namespace {

using Kind = GuideTarget::Kind;

// The avatar stands at the origin. Each case gives the floor and where the guide should
// point.
TEST(GuideTargetTest, ChoosesTheNextSensibleGoal) {
  const GuideTarget::Pad cheapFar{{10, 0, 0}, 50};
  const GuideTarget::Pad cheapNear{{3, 0, 0}, 50};
  // The nearest pad, but its 400 is more than the money in each row that uses it (60, 40, 0 and
  // 150), so it must be passed over.
  const GuideTarget::Pad dear{{1, 0, 0}, 400};
  const GuideTarget::Pile full{{0, 0, 8}, 120};
  const GuideTarget::Pile fullNear{{0, 0, 2}, 30};
  // Nearer than both piles with money: at distances 8, 2 and 1 the answer must be the one at 2.
  const GuideTarget::Pile empty{{0, 0, 1}, 0};
  const GuideTarget::Station fresh{{-5, 0, 0}, false};
  // Nearer than the fresh station (2 against 5), so ignoring the visited flag would pick this one.
  const GuideTarget::Station seen{{-2, 0, 0}, true};
  struct Case {
    const char* name;
    // Filled in order: avatar position, money, cheapest upgrade price (0 when none is for sale),
    // pads, piles, stations.
    GuideTarget::Floor floor;
    Kind kind;
    glm::vec3 position;
  };
  const Case cases[] = {
      {"a pad paid off now beats money on a pile",
       {{}, 60, 0, {dear, cheapFar}, {full}, {}},
       Kind::Pad,
       cheapFar.position},
      {"of two equal pads the nearer",
       {{}, 60, 0, {cheapFar, cheapNear}, {}, {}},
       Kind::Pad,
       cheapNear.position},
      {"money exactly the price pays the pad off",
       {{}, 50, 0, {cheapFar}, {}, {}},
       Kind::Pad,
       cheapFar.position},
      {"short of every pad: the nearest pile with money",
       {{}, 40, 0, {dear}, {full, fullNear, empty}, {}},
       Kind::Pile,
       fullNear.position},
      {"an empty pile is no goal", {{}, 0, 0, {dear}, {empty}, {}}, Kind::None, {}},
      {"nothing to collect: an unvisited station, money above an upgrade's price",
       {{}, 150, 120, {dear}, {empty}, {seen, fresh}},
       Kind::Station,
       fresh.position},
      {"money equal to the cheapest upgrade buys none",
       {{}, 120, 120, {}, {}, {fresh}},
       Kind::None,
       {}},
      {"every station visited: the player knows them",
       {{}, 500, 120, {}, {}, {seen}},
       Kind::None,
       {}},
      {"no upgrade for sale", {{}, 500, 0, {}, {}, {fresh}}, Kind::None, {}},
      {"a paid-off pad (nothing left to pay) is no goal",
       {{}, 100, 0, {{{2, 0, 0}, 0}}, {}, {}},
       Kind::None,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GuideTarget chosen = GuideTarget::Choose(c.floor);
    EXPECT_EQ(chosen.kind, c.kind);
    // With no goal, the position and hint are left unchecked.
    if (c.kind != Kind::None) {
      EXPECT_EQ(chosen.position, c.position);
      EXPECT_FALSE(chosen.hint.empty());
    }
  }
}

}  // namespace
}  // namespace game
