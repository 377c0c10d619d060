#include <gtest/gtest.h>

#include "game/ui/GuideUi.h"

namespace game {
namespace {

// The guide's arrow on a 1920 x 1080 area with 70 px edges, 190 at the top, 280 at the
// bottom: on the screen it stands over the place; off it, it waits on the inner border on the
// line from the centre towards the place, pointing that way; behind the camera the way is
// turned round.
TEST(GuideUiTest, TheArrowWaitsAtTheEdgeTowardsAPlaceOffScreen) {
  const glm::vec2 area{1920, 1080};
  struct Case {
    const char* name;
    glm::vec2 screen;
    bool behind;
    bool onScreen;
    glm::vec2 position;
    float degrees;
  };
  // The inner rectangle: x 70..1850, y 280..890; its centre (960, 585).
  const Case cases[] = {
      {"on screen", {500, 600}, false, true, {500, 600}, -90.0f},
      {"far right", {5000, 585}, false, false, {1850, 585}, 0.0f},
      {"above, under the HUD's top rows", {960, 1000}, false, false, {960, 890}, 90.0f},
      {"below", {960, -400}, false, false, {960, 280}, -90.0f},
      {"behind the camera, mirrored", {960, 900}, true, false, {960, 280}, -90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placed = GuideUi::PlaceArrow(c.screen, c.behind, area, 70.0f, 190.0f, 280.0f);
    EXPECT_EQ(placed.onScreen, c.onScreen);
    EXPECT_NEAR(placed.position.x, c.position.x, 0.01f);
    EXPECT_NEAR(placed.position.y, c.position.y, 0.01f);
    EXPECT_NEAR(placed.degrees, c.degrees, 0.01f);
  }
}

}  // namespace
}  // namespace game
