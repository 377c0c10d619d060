// The camera the scene is seen through, and the mapping from the game's left-handed world
// (x right, y up, z forward) to OpenGL's right-handed eye space.
//
// The view matrix is the inverse of the camera's pose followed by a mirror of z, so the
// camera's forward (+z) becomes OpenGL's -z. The picture is the one the original engine
// shows: +x to the right of the screen, +y up, things further along forward are further
// away. A mirror keeps the on-screen order of a triangle's corners, so faces that are
// clockwise from outside stay clockwise on screen (the renderer culls counter-clockwise).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Where a camera is and how it sees: what virtual cameras produce and blends mix.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
};

class Camera : public Component {
 public:
  // The camera the game is seen through: the first switched-on one on an object tagged
  // "MainCamera", else the first switched-on camera; none when there is no camera.
  static Camera* Main();

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 500.0f;
  glm::vec4 backgroundColor{0.53f, 0.70f, 0.86f, 1.0f};  // sRGB
  // On a screen narrower than this aspect (width / height) the view keeps the width it has
  // at this aspect: first by widening the field of view up to `maxFieldOfView`, then by
  // moving back. 0 = the field of view stays vertical whatever the screen.
  float fitAspect = 0.0f;
  float maxFieldOfView = 75.0f;

  // Switched-on cameras are listed in Registry<Camera>, which Main() walks.
  void OnEnable() override;
  void OnDisable() override;

  // World -> OpenGL eye space for a camera at `position` turned by `rotation`.
  static glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation);
  // Perspective projection to OpenGL clip space (depth -1..1).
  static glm::mat4 Projection(float fieldOfViewDegrees, float aspect, float nearPlane,
                              float farPlane);
  // The projection with the configured field of view (no fitting to the screen).
  glm::mat4 ProjectionMatrix(float aspect) const;
  // This camera's view, from its object's transform.
  glm::mat4 ViewMatrix() const;
  CameraPose Pose() const;
  // The pose to draw with on a screen of `aspect`: Pose() fitted to the screen's width
  // (see fitAspect), looking at the point where the view meets the floor (y = 0).
  CameraPose FittedPose(float aspect) const;
  // A world point on a screen of `screenSize` pixels, as drawn (the fitted pose).
  glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;

  // `pose` on a screen of `aspect` keeping the width it shows at `fitAspect` at the
  // distance `focusDistance` in front of it: the vertical field of view widens (never
  // beyond `maxFieldOfView`, never narrower than the pose's own), and what is still
  // missing is made up by moving back along the view. Wider screens keep the pose.
  static CameraPose FitToAspect(const CameraPose& pose, float aspect, float fitAspect,
                                float maxFieldOfView, float focusDistance);
  // How far in front of `pose` its view meets the floor (y = 0); `fallback` when it looks
  // level or up, or meets the floor absurdly far away.
  static float FloorDistance(const CameraPose& pose, float fallback = 20.0f);

  // A world point seen through `viewProjection` on a screen of `screenSize` pixels:
  // x, y in pixels from the bottom-left corner, z the distance in front of the camera
  // (negative: behind it, where x and y mean nothing).
  static glm::vec3 WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection,
                                      glm::vec3 world, glm::vec2 screenSize);

  // The rotation of a camera looking along `forward` with the world's up kept up.
  static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
};

}  // namespace engine
