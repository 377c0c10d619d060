#include "game/level/FollowCameraFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/InputState.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// A corner ray that does not come down to the floor counts as meeting it this far away.
constexpr float kFarFloor = 200.0f;
constexpr float kLandscape = 16.0f / 9.0f;

}  // namespace

glm::vec4 FollowCameraFraming::FloorSpan(glm::vec3 position, glm::quat rotation, float fieldOfView,
                                         float aspect, glm::vec3 row) {
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Where a ray through the picture at (sx, sy) (-1..1 from its centre) meets the floor. The
  // game's camera looks along +z with +x to the right of the screen and +y up.
  const auto hit = [&](float sx, float sy) {
    const glm::vec3 ray = rotation * glm::vec3(sx * tanHalf * aspect, sy * tanHalf, 1.0f);
    float t = kFarFloor;
    if (ray.y < -1e-4f) t = std::min(kFarFloor, -position.y / ray.y);
    return position + ray * t;
  };
  const glm::vec3 bottom = hit(0.0f, -1.0f), top = hit(0.0f, 1.0f);
  // The camera does not turn about the vertical: a floor row is a screen row, as wide as
  // its depth along the view.
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const float depth = std::max(0.0f, glm::dot(row - position, forward));
  const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  const float half = depth * tanHalf * aspect * std::abs(right.x);
  const float centre = position.x + forward.x * depth;
  return {centre - half, std::min(bottom.z, top.z), centre + half, std::max(bottom.z, top.z)};
}

FollowCameraFraming::Shot FollowCameraFraming::Frame(glm::vec3 aim, const Lens& lens, float aspect,
                                                     const Bounds& bounds) {
  if (!(aspect > 0.0f)) aspect = kLandscape;
  Shot shot;
  shot.fieldOfView =
      aspect < 1.0f ? std::max(lens.fieldOfView, lens.portraitFieldOfView) : lens.fieldOfView;
  const glm::vec3 forward = lens.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 feet{aim.x, 0.0f, aim.z};
  const glm::vec2 lo = bounds.min - glm::vec2(bounds.margin, bounds.nearMargin);
  const glm::vec2 hi = bounds.max + glm::vec2(bounds.margin, bounds.farMargin);
  const glm::vec2 room = hi - lo;
  // Per axis: a view wider than the room stays centred on it; otherwise it slides back
  // inside at whichever wall it crosses.
  const auto slide = [](float lo, float hi, float roomLo, float roomHi) {
    if (hi - lo >= roomHi - roomLo) return (roomLo + roomHi) * 0.5f - (lo + hi) * 0.5f;
    if (lo < roomLo) return roomLo - lo;
    if (hi > roomHi) return roomHi - hi;
    return 0.0f;
  };
  // The depth is settled first: sliding back from the far wall puts the avatar's row
  // further away, and so wider. The view grows about in step with the distance, so a few
  // rounds of coming closer settle both.
  float distance = lens.distance;
  glm::vec3 position{0.0f};
  glm::vec4 box{0.0f};
  for (int round = 0; round < 8; ++round) {
    position = aim - forward * distance;
    box = FloorSpan(position, lens.rotation, shot.fieldOfView, aspect, feet);
    position.z += slide(box.y, box.w, lo.y, hi.y);
    box = FloorSpan(position, lens.rotation, shot.fieldOfView, aspect, feet);
    const float fit =
        std::min(room.x / std::max(box.z - box.x, 1e-3f), room.y / std::max(box.w - box.y, 1e-3f));
    if (fit >= 0.999f || distance <= lens.minDistance) break;
    distance = std::max(lens.minDistance, distance * std::min(fit, 0.999f));
  }
  shot.distance = distance;
  position.x += slide(box.x, box.z, lo.x, hi.x);
  shot.position = position;
  return shot;
}

void FollowCameraFraming::Update() {
  const engine::Transform* target = follow.Get();
  if (!target) return;
  const glm::vec2 screen = engine::InputState::Current().ScreenSize();
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : kLandscape;
  lens.rotation = transform().Rotation();
  const Shot shot = Frame(target->Position() + aimOffset, lens, aspect, bounds);
  transform().SetPosition(shot.position);
  if (auto* camera = gameObject().GetComponent<engine::VirtualCamera>())
    camera->fieldOfView = shot.fieldOfView;
}

}  // namespace game
