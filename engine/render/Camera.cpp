/*
 * Picks the main camera and does the maths between a camera's pose, its view and projection
 * matrices, and pixels. An object's transform and field of view form a pose, which is fitted to
 * the screen's aspect before points are projected with it. The static functions work on plain
 * values, so they need no live camera; the member versions feed them this camera's settings.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace engine {

Camera* Camera::Main() {
  const auto* registry = World::Current().FindSystem<Registry<Camera>>();
  if (!registry || registry->Items().empty()) return nullptr;
  for (Camera* c : registry->Items())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return registry->Items().front();
}

void Camera::OnEnable() {
  Enlist(*this);
}

void Camera::OnDisable() {
  Leave(*this);
}

glm::mat4 Camera::ViewMatrix() const {
  return ViewMatrix(transform().Position(), transform().Rotation());
}

CameraPose Camera::Pose() const {
  return {transform().Position(), transform().Rotation(), fieldOfView};
}

CameraPose Camera::FittedPose(float aspect) const {
  const CameraPose pose = Pose();
  if (fitAspect <= 0.0f) return pose;
  // The floor distance comes from the unfitted pose, so the width is preserved at the point the
  // camera looked at before any moving back.
  return FitToAspect(pose, aspect, fitAspect, maxFieldOfView, FloorDistance(pose));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
  // A screen without height gets a square aspect instead of a division by zero.
  float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  const CameraPose pose = FittedPose(aspect);
  return WorldToScreenPoint(ViewMatrix(pose.position, pose.rotation),
                            Projection(pose.fieldOfView, aspect, nearClipPlane, farClipPlane),
                            world, screenSize);
}

CameraPose Camera::FitToAspect(const CameraPose& pose, float aspect, float fitAspect,
                               float maxFieldOfView, float focusDistance) {
  if (fitAspect <= 0.0f || aspect <= 0.0f || aspect >= fitAspect) return pose;
  // Example: 60 degrees, fitAspect 2, aspect 1. halfTan is 0.577 and neededTan 1.155, which would
  // take 98 degrees. With a ceiling of 75 the stretch is 1.155 / 0.767 = 1.505, so a focus
  // distance of 20 moves the camera back by about 10.1.
  const float halfTan = std::tan(glm::radians(pose.fieldOfView) * 0.5f);
  // The vertical half-angle's tangent that shows at `aspect` the width of `fitAspect`.
  const float neededTan = halfTan * fitAspect / aspect;
  // Never below the pose's own angle, which keeps the clamp's bounds in order, and a configured
  // maximum counts only up to 179, short of where the half-angle's tangent blows up.
  const float ceiling = std::max(pose.fieldOfView, std::min(maxFieldOfView, 179.0f));
  const float fieldOfView =
      std::clamp(glm::degrees(2.0f * std::atan(neededTan)), pose.fieldOfView, ceiling);
  CameraPose out = pose;
  out.fieldOfView = fieldOfView;
  // Still too narrow at the ceiling: the same width needs this much more distance.
  const float stretch = neededTan / std::tan(glm::radians(fieldOfView) * 0.5f);
  // The small margin ignores rounding when widening alone was enough.
  if (stretch > 1.0001f && focusDistance > 0.0f) {
    const glm::vec3 forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    out.position -= forward * (focusDistance * (stretch - 1.0f));
  }
  return out;
}

float Camera::FloorDistance(const CameraPose& pose, float fallback) {
  const glm::vec3 forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // Nearly level views are refused, as their floor point runs off towards the horizon. The unit
  // forward makes t a distance: height 10 with forward.y -0.5 gives 20. A camera below the floor
  // looking down gets a negative t and so the fallback.
  if (forward.y < -0.05f) {
    const float t = -pose.position.y / forward.y;
    if (t > 0.0f && t < 200.0f) return t;
  }
  return fallback;
}

glm::mat4 Camera::ViewMatrix(glm::vec3 position, glm::quat rotation) {
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return mirrorZ * glm::inverse(pose);
}

glm::mat4 Camera::Projection(float fieldOfViewDegrees, float aspect, float nearPlane,
                             float farPlane) {
  return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return Projection(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection,
                                     glm::vec3 world, glm::vec2 screenSize) {
  glm::vec4 eye = view * glm::vec4(world, 1.0f);
  glm::vec4 clip = projection * eye;
  float depth = -eye.z;
  // In a perspective projection w is the depth in front of the eye, so dividing at or behind the
  // camera would blow up or flip the point.
  if (clip.w <= 1e-6f) return {0.0f, 0.0f, depth};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, depth};
}

glm::quat Camera::LookRotation(glm::vec3 forward, glm::vec3 up) {
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  // Looking straight along `up` leaves no sideways direction; the x axis stands in, since
  // normalizing a near-zero vector gives garbage.
  if (glm::dot(r, r) < 1e-10f) r = glm::vec3(1.0f, 0.0f, 0.0f);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  // Columns: where the local x (right), y (up) and z (forward) axes go.
  glm::mat3 basis(r, u, f);
  return glm::quat_cast(basis);
}

}  // namespace engine
