#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {

Camera* Camera::Main() {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (tagged || !go.ActiveInHierarchy()) return;
    for (Camera* c : go.GetComponents<Camera>()) {
      if (!c->Enabled()) continue;
      if (!first) first = c;
      if (go.CompareTag("MainCamera")) {
        tagged = c;
        return;
      }
    }
  });
  return tagged ? tagged : first;
}

glm::mat4 Camera::ViewMatrix() const {
  return ViewMatrix(transform().Position(), transform().Rotation());
}

CameraPose Camera::Pose() const {
  return {transform().Position(), transform().Rotation(), fieldOfView};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
  float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  return WorldToScreenPoint(ViewMatrix(), ProjectionMatrix(aspect), world, screenSize);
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
  if (clip.w <= 1e-6f) return {0.0f, 0.0f, depth};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, depth};
}

glm::quat Camera::LookRotation(glm::vec3 forward, glm::vec3 up) {
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) r = glm::vec3(1.0f, 0.0f, 0.0f);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  // Columns: where the local x (right), y (up) and z (forward) axes go.
  glm::mat3 basis(r, u, f);
  return glm::quat_cast(basis);
}

}  // namespace engine
