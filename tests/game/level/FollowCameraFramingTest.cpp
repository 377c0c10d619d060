#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "game/level/FollowCameraFraming.h"

namespace game {
namespace {

// Level 1's floor and camera: walls at x ±13, z ±10; 52° down, 21 m, 42°.
FollowCameraFraming::Lens LevelOneLens() {
  FollowCameraFraming::Lens lens;
  lens.rotation = glm::quat(glm::radians(glm::vec3(52.0f, 0.0f, 0.0f)));
  lens.distance = 21.0f;
  lens.fieldOfView = 42.0f;
  return lens;
}

// Standing at each wall and in each corner, on landscape and portrait screens, the floor the
// picture shows stays inside the walls (give or take the margins) and the avatar, feet and
// head, is still on the screen.
TEST(FollowCameraFramingTest, TheViewStaysInsideTheWallsAndKeepsTheAvatarOnScreen) {
  FollowCameraFraming::Bounds bounds;
  bounds.min = {-13.0f, -10.0f};
  bounds.max = {13.0f, 10.0f};
  const FollowCameraFraming::Lens lens = LevelOneLens();
  struct Screen {
    const char* name;
    glm::vec2 size;
  };
  const Screen screens[] = {{"1280x720", {1280, 720}},
                            {"1920x1080", {1920, 1080}},
                            {"720x1280", {720, 1280}},
                            {"800x600", {800, 600}}};
  const glm::vec2 spots[] = {{0, 0},     {-12.4f, 0},   {12.4f, 0},     {0, 9.4f},
                             {0, -9.4f}, {12.4f, 9.4f}, {-12.4f, -9.4f}};
  for (const Screen& screen : screens)
    for (glm::vec2 spot : spots) {
      SCOPED_TRACE(::testing::Message() << screen.name << " at " << spot.x << "," << spot.y);
      const float aspect = screen.size.x / screen.size.y;
      const glm::vec3 aim{spot.x, 0.9f, spot.y};
      const auto shot = FollowCameraFraming::Frame(aim, lens, aspect, bounds);
      const glm::vec4 box = FollowCameraFraming::FloorSpan(
          shot.position, lens.rotation, shot.fieldOfView, aspect, {spot.x, 0.0f, spot.y});
      const float slack = bounds.margin + 0.01f;
      EXPECT_GE(box.x, bounds.min.x - slack);
      EXPECT_GE(box.y, bounds.min.y - bounds.nearMargin - 0.01f);
      EXPECT_LE(box.z, bounds.max.x + slack);
      EXPECT_LE(box.w, bounds.max.y + bounds.farMargin + 0.01f);

      const glm::mat4 view = engine::Camera::ViewMatrix(shot.position, lens.rotation);
      const glm::mat4 projection =
          engine::Camera::Projection(shot.fieldOfView, aspect, 0.3f, 250.0f);
      // Feet and head.
      for (float y : {0.0f, 1.8f}) {
        const glm::vec3 p =
            engine::Camera::WorldToScreenPoint(view, projection, {spot.x, y, spot.y}, screen.size);
        EXPECT_GT(p.z, 0.0f);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, screen.size.x);
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, screen.size.y);
      }
    }
}

// In the middle of a big floor nothing needs fitting: the camera is where the level's view
// puts it, and it moves with the avatar.
TEST(FollowCameraFramingTest, OnABigFloorTheCameraKeepsItsDistanceAndFollows) {
  FollowCameraFraming::Bounds bounds;
  bounds.min = {-60.0f, -60.0f};
  bounds.max = {60.0f, 60.0f};
  const FollowCameraFraming::Lens lens = LevelOneLens();
  const auto a = FollowCameraFraming::Frame({0, 0.9f, 0}, lens, 16.0f / 9.0f, bounds);
  const auto b = FollowCameraFraming::Frame({3, 0.9f, 2}, lens, 16.0f / 9.0f, bounds);
  EXPECT_FLOAT_EQ(a.distance, 21.0f);
  EXPECT_NEAR(b.position.x - a.position.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.position.z - a.position.z, 2.0f, 1e-4f);
}

// A portrait screen brings the camera closer than a landscape one instead of backing away
// to show a landscape's width.
TEST(FollowCameraFramingTest, APortraitScreenComesCloser) {
  FollowCameraFraming::Bounds bounds;
  bounds.min = {-13.0f, -10.0f};
  bounds.max = {13.0f, 10.0f};
  const FollowCameraFraming::Lens lens = LevelOneLens();
  const auto portrait = FollowCameraFraming::Frame({0, 0.9f, 0}, lens, 9.0f / 16.0f, bounds);
  EXPECT_LE(portrait.distance, lens.distance);
  EXPECT_GT(portrait.fieldOfView, lens.fieldOfView);
}

}  // namespace
}  // namespace game
