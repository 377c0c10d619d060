#include <gtest/gtest.h>

#include "game/ui/UpgradeEffect.h"

namespace game {
namespace {

// What a card says an upgrade does, by kind, from the level's values.
TEST(UpgradeEffectTest, TheCardSaysWhatTheNextLevelChanges) {
  struct Case {
    UpgradeType type;
    std::vector<float> values;
    int level;
    const char* line;
  };
  const Case cases[] = {
      {UpgradeType::PlayerCapacity, {3, 4, 5}, 0, "Stack 3 \u2192 4"},
      {UpgradeType::PlayerCapacity, {3, 4, 5}, 2, "Stack 5"},  // the top: no arrow
      // The machine's value is the arm's speed; the card gives the seconds a garment takes.
      {UpgradeType::SewingMachineSpeed, {5, 6, 7}, 0, "Sewing 8.6 s \u2192 7.2 s"},
      {UpgradeType::PlayerCollectSpeed, {0.2f, 0.17f}, 0, "Pick-up 0.20 s \u2192 0.17 s"},
      {UpgradeType::RollerCapacity, {1, 2, 3}, 1, "Spool 2 clothes \u2192 3 clothes"},
      {UpgradeType::SewingMachineRopeCapacity, {1, 2}, 0, "Ropes 1 \u2192 2"},
      {UpgradeType::WorkerHire, {0, 1, 2}, 0, "Workers 0 \u2192 1"},
      {UpgradeType::WorkerCapacity, {3, 4}, 0, "Worker stack 3 \u2192 4"},
      {UpgradeType::WorkerSpeed, {2.6666667f, 3.2f}, 0, "Worker speed 2.7 m/s \u2192 3.2 m/s"},
      // A timed offer has no figure worth a line; nor has a level outside the list.
      {UpgradeType::RopeOffer, {0, 1}, 0, ""},
      {UpgradeType::PlayerCapacity, {3, 4}, 5, ""},
      {UpgradeType::PlayerCapacity, {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(UpgradeEffect::Line(c.type, c.values, c.level), c.line);
  }
}

}  // namespace
}  // namespace game
