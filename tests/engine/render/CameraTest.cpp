#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

constexpr glm::vec2 kScreen{1280, 720};

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::quat Pitch(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

glm::vec3 Screen(const CameraPose& pose, glm::vec3 world) {
  return Camera::WorldToScreenPoint(
      Camera::ViewMatrix(pose.position, pose.rotation),
      Camera::Projection(pose.fieldOfView, kScreen.x / kScreen.y, 0.3f, 100.0f), world, kScreen);
}

// The left-handed world seen as the original engine shows it: +x right, +y up, +z away.
TEST(CameraTest, LeftHandedAxesLandWhereTheOriginalEngineShowsThem) {
  CameraPose cam{{0, 0, -10}, glm::quat(1, 0, 0, 0), 60.0f};
  glm::vec3 centre = Screen(cam, {0, 0, 0});
  EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  EXPECT_GT(Screen(cam, {1, 0, 0}).x, 640.0f);
  EXPECT_GT(Screen(cam, {0, 1, 0}).y, 360.0f);
  EXPECT_GT(Screen(cam, {0, 0, 5}).z, centre.z);
  EXPECT_LT(Screen(cam, {0, 0, -20}).z, 0.0f);  // behind the camera

  // Yaw +90 turns forward toward +x: a point on +x is now straight ahead, and the old
  // forward (+z) is on the left.
  CameraPose turned{{0, 0, 0}, Yaw(90), 60.0f};
  glm::vec3 ahead = Screen(turned, {10, 0, 0});
  EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_LT(Screen(turned, {10, 0, 3}).x, 640.0f);

  // Positive pitch tilts the view down: a camera up high looking at 45 degrees sees the
  // point below and ahead of it in the centre.
  CameraPose high{{0, 10, -10}, Pitch(45), 60.0f};
  glm::vec3 ground = Screen(high, {0, 0, 0});
  EXPECT_NEAR(ground.x, 640.0f, 1e-3f);
  EXPECT_NEAR(ground.y, 360.0f, 1e-3f);
}

TEST(CameraTest, LookRotationFacesTheTargetWithUpKept) {
  glm::quat q = Camera::LookRotation({1, -1, 0});
  glm::vec3 f = q * glm::vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 0.7071f, 1e-4f);
  EXPECT_NEAR(f.y, -0.7071f, 1e-4f);
  glm::vec3 right = q * glm::vec3(1, 0, 0);
  EXPECT_NEAR(right.y, 0.0f, 1e-5f);  // no roll
}

// Signed area on screen: negative = clockwise (y up).
float ScreenWinding(const CameraPose& cam, const glm::mat4& model, glm::vec3 a, glm::vec3 b,
                    glm::vec3 c) {
  glm::vec3 sa = Screen(cam, glm::vec3(model * glm::vec4(a, 1)));
  glm::vec3 sb = Screen(cam, glm::vec3(model * glm::vec4(b, 1)));
  glm::vec3 sc = Screen(cam, glm::vec3(model * glm::vec4(c, 1)));
  return (sb.x - sa.x) * (sc.y - sa.y) - (sc.x - sa.x) * (sb.y - sa.y);
}

// Every triangle of every shape that faces the camera is clockwise on screen, and every
// one facing away is counter-clockwise: the renderer culls counter-clockwise faces.
TEST(CameraTest, FacesTowardTheCameraAreClockwiseOnScreen) {
  const CameraPose cams[] = {{{0, 1.5f, -6}, glm::quat(1, 0, 0, 0), 60.0f},
                             {{4, 5, -4}, Camera::LookRotation({-4, -5, 4}), 50.0f}};
  const glm::mat4 model = glm::rotate(glm::mat4(1.0f), 0.4f, glm::vec3(0, 1, 0));
  for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                     PrimitiveShape::Capsule, PrimitiveShape::Plane, PrimitiveShape::Cone}) {
    SCOPED_TRACE(std::string(PrimitiveShapeName(shape)));
    PrimitiveMesh mesh = PrimitiveMesh::Build(shape, 12);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const auto& cam : cams) {
      int front = 0, back = 0;
      for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& va = mesh.vertices[mesh.indices[i]];
        const auto& vb = mesh.vertices[mesh.indices[i + 1]];
        const auto& vc = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 a = glm::vec3(model * glm::vec4(va.position, 1));
        glm::vec3 b = glm::vec3(model * glm::vec4(vb.position, 1));
        glm::vec3 c = glm::vec3(model * glm::vec4(vc.position, 1));
        glm::vec3 outward = glm::mat3(model) * (va.normal + vb.normal + vc.normal);
        // The corners' order agrees with the surface normals (cross points out)...
        glm::vec3 face = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(face, outward), 0.0f);
        // ...and a face seen from its outer side is clockwise on screen.
        float facing = glm::dot(glm::normalize(face), cam.position - a);
        if (std::abs(facing) < 1e-2f) continue;  // edge-on
        float area = ScreenWinding(cam, model, va.position, vb.position, vc.position);
        if (facing > 0) {
          EXPECT_LT(area, 0.0f);
          ++front;
        } else {
          EXPECT_GT(area, 0.0f);
          ++back;
        }
      }
      EXPECT_GT(front, 0);
    }
  }
}

TEST(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheLatest) {
  using C = CameraBrain::Candidate;
  std::vector<C> cams = {{1, 10, 1, {}}, {2, 12, 2, {}}, {3, 12, 5, {}}, {4, 0, 9, {}}};
  EXPECT_EQ(CameraBrain::ChooseLive(cams), 2u);
  cams[2].priority = 11;
  EXPECT_EQ(CameraBrain::ChooseLive(cams), 1u);
  EXPECT_FALSE(CameraBrain::ChooseLive(std::span<const C>{}).has_value());
}

TEST(CameraBrainTest, RaisingAPriorityBlendsThereAndBackOverTheBlendTime) {
  CameraBrain brain;
  brain.defaultBlend = 2.0f;
  CameraPose follow{{0, 10, -8}, Pitch(50), 60.0f};
  CameraPose area{{20, 12, 5}, Pitch(40), 40.0f};
  std::vector<CameraBrain::Candidate> cams = {{1, 10, 1, follow}, {2, 0, 2, area}};

  EXPECT_EQ(brain.Advance(cams, 0.02f).position, follow.position);  // the first cuts
  EXPECT_FALSE(brain.IsBlending());

  cams[1].priority = 12;
  CameraPose mid;
  for (int i = 0; i < 50; ++i) mid = brain.Advance(cams, 0.02f);  // 1 s: half way
  EXPECT_EQ(brain.LiveId(), 2u);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_NEAR(mid.position.x, 10.0f, 1e-3f);
  EXPECT_NEAR(mid.fieldOfView, 50.0f, 1e-3f);

  CameraPose end;
  for (int i = 0; i < 60; ++i) end = brain.Advance(cams, 0.02f);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(end.position, area.position);

  // Back down to 0: the view returns to the follow camera, which meanwhile moved.
  cams[1].priority = 0;
  cams[0].pose.position += glm::vec3(1, 0, 0);
  for (int i = 0; i < 101; ++i) end = brain.Advance(cams, 0.02f);
  EXPECT_EQ(brain.LiveId(), 1u);
  EXPECT_EQ(end.position, cams[0].pose.position);
}

TEST(CameraBrainTest, ASwitchDuringABlendStartsFromTheCurrentView) {
  CameraBrain brain;
  brain.defaultBlend = 1.0f;
  std::vector<CameraBrain::Candidate> cams = {{1, 10, 1, {{0, 0, 0}}}, {2, 0, 2, {{10, 0, 0}}}};
  brain.Advance(cams, 0.0f);
  cams[1].priority = 20;
  for (int i = 0; i < 25; ++i) brain.Advance(cams, 0.02f);  // half a blend: x = 5
  float x = brain.CurrentPose().position.x;
  EXPECT_NEAR(x, 5.0f, 1e-3f);
  cams[1].priority = 0;  // straight back
  CameraPose next = brain.Advance(cams, 0.0f);
  EXPECT_NEAR(next.position.x, x, 1e-4f);  // no jump
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(CameraBrainTest, BrainMovesTheMainCameraToTheLiveVirtualCamera) {
  World world;
  FrameLoop loop{world};
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->SetTag("MainCamera");
  auto* camera = camObject->AddComponent<Camera>();
  auto* brain = camObject->AddComponent<CameraBrain>();
  brain->defaultBlend = 1.0f;

  GameObject* avatar = GameObject::Create("Avatar");
  avatar->transform().SetPosition({3, 0, 4});
  GameObject* followObject = GameObject::Create("FollowCam");
  auto* follow = followObject->AddComponent<VirtualCamera>();
  follow->follow = &avatar->transform();
  follow->followOffset = {0, 10, -8};

  GameObject* areaObject = GameObject::Create("AreaCam");
  areaObject->transform().SetPosition({20, 15, 0});
  auto* area = areaObject->AddComponent<VirtualCamera>();
  area->priority = 0;
  area->fieldOfView = 40.0f;

  EXPECT_EQ(Camera::Main(), camera);
  loop.RunFrame(0.02f);
  EXPECT_EQ(camObject->transform().Position(), glm::vec3(3, 10, -4));

  area->priority = 12;
  loop.RunFrames(60, 1.0f / 60.0f);
  EXPECT_NEAR(camObject->transform().Position().x, 20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

  // Switching the area camera's object off hands the view back.
  areaObject->SetActive(false);
  loop.RunFrames(61, 1.0f / 60.0f);
  EXPECT_NEAR(camObject->transform().Position().x, 3.0f, 1e-3f);
}

TEST(CameraBrainTest, ADestroyedVirtualCameraLeavesTheView) {
  World world;
  FrameLoop loop{world};
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->AddComponent<Camera>();
  camObject->AddComponent<CameraBrain>()->defaultBlend = 0.0f;
  GameObject* fixedObject = GameObject::Create("Fixed");
  fixedObject->transform().SetPosition({1, 2, 3});
  fixedObject->AddComponent<VirtualCamera>();
  GameObject* closeObject = GameObject::Create("Close");
  closeObject->transform().SetPosition({7, 8, 9});
  closeObject->AddComponent<VirtualCamera>()->priority = 20;
  loop.RunFrame(0.02f);
  EXPECT_EQ(camObject->transform().Position(), glm::vec3(7, 8, 9));

  Destroy(closeObject);
  loop.RunFrames(2, 0.02f);  // gone at the end of the first frame; the brain never reads it again
  EXPECT_EQ(camObject->transform().Position(), glm::vec3(1, 2, 3));
}

// A follow camera as the levels place it (52 degrees down, 42 degrees of view, framed for
// 16:9): on any narrower screen the floor's width seen at 16:9 stays on screen, edge to edge.
TEST(CameraFitTest, NarrowScreensKeepTheFloorWidthOfTheLandscapeView) {
  World world;
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->fieldOfView = 42.0f;
  camera->fitAspect = 16.0f / 9.0f;
  camera->maxFieldOfView = 75.0f;
  camera->transform().SetPositionAndRotation({0.0f, 17.4f, -13.0f}, Pitch(52.0f));
  const CameraPose pose = camera->Pose();
  const float distance = Camera::FloorDistance(pose);
  const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
  const glm::vec3 focus = pose.position + forward * distance;
  ASSERT_NEAR(focus.y, 0.0f, 1e-3f);
  // Half the floor's width seen through the focus at 16:9.
  const float halfWidth = distance * std::tan(glm::radians(21.0f)) * 16.0f / 9.0f;

  struct Case {
    glm::vec2 screen;
    bool widened;
  };
  const Case cases[] = {{{1920, 1080}, false}, {{2560, 1080}, false}, {{1024, 768}, true},
                        {{800, 800}, true},    {{720, 1280}, true},   {{540, 1200}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    const float aspect = c.screen.x / c.screen.y;
    const CameraPose fitted = camera->FittedPose(aspect);
    EXPECT_GE(fitted.fieldOfView, 42.0f - 1e-4f);
    EXPECT_LE(fitted.fieldOfView, 75.0f + 1e-4f);
    EXPECT_EQ(fitted.rotation, pose.rotation);  // it never turns, only widens or backs off
    EXPECT_EQ(fitted.fieldOfView > 42.01f || fitted.position != pose.position, c.widened);
    // The floor at the focus, half a landscape width to each side, lands on the screen's
    // edges when the view was fitted, and inside them when it was wide enough already.
    const glm::vec3 left = camera->WorldToScreenPoint(focus - glm::vec3(halfWidth, 0, 0), c.screen);
    const glm::vec3 right =
        camera->WorldToScreenPoint(focus + glm::vec3(halfWidth, 0, 0), c.screen);
    EXPECT_GE(left.x, -0.5f);
    EXPECT_LE(right.x, c.screen.x + 0.5f);
    if (c.widened) {
      EXPECT_NEAR(left.x, 0.0f, 0.5f);
      EXPECT_NEAR(right.x, c.screen.x, 0.5f);
    }
  }
}

TEST(CameraFitTest, WithoutAFitAspectTheViewStaysAsConfigured) {
  const CameraPose pose{{0, 10, -8}, Pitch(50.0f), 60.0f};
  for (float aspect : {0.3f, 0.5625f, 1.0f, 1.7778f, 3.0f}) {
    const CameraPose fitted = Camera::FitToAspect(pose, aspect, 0.0f, 75.0f, 12.0f);
    EXPECT_EQ(fitted.position, pose.position);
    EXPECT_EQ(fitted.fieldOfView, pose.fieldOfView);
  }
  // A field of view already beyond the ceiling is never narrowed; the camera backs off.
  const CameraPose wide{{0, 10, -8}, Pitch(50.0f), 90.0f};
  const CameraPose fitted = Camera::FitToAspect(wide, 0.5f, 16.0f / 9.0f, 75.0f, 12.0f);
  EXPECT_EQ(fitted.fieldOfView, 90.0f);
  EXPECT_GT(glm::length(fitted.position - wide.position), 1.0f);
}

}  // namespace
}  // namespace engine
