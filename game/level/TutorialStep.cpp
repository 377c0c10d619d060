/*
 * Place computes every part's world position from the target's position and the time since the
 * step was enabled, once on enabling and then each LateUpdate. Each part is optional, and without
 * a target nothing is moved.
 */
#include "game/level/TutorialStep.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/core/World.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/Player.h"

namespace game {

namespace {

// One bounce lasts 1 / 1.6 = 0.625 s. |sin| repeats twice per sine period, hence the factor 0.5 in
// Place.
constexpr float kBouncePerSecond = 1.6f;
constexpr float kPulsePerSecond = 1.2f;

}  // namespace

void TutorialStep::OnEnable() {
  _time = 0.0f;
  if (engine::WorldText* text = hintText.Get()) text->text = hint;
  Place();
}

void TutorialStep::LateUpdate() {
  // Real time: the hint keeps its pace when the game runs faster.
  _time += engine::Time::UnscaledDeltaTime();
  Place();
}

void TutorialStep::Place() {
  const engine::Transform* at = target.Get();
  if (!at) return;
  const glm::vec3 base = at->Position();
  constexpr float tau = 2.0f * std::numbers::pi_v<float>;
  // |sin| bounces: a quick fall onto the tip's lowest point and back up.
  const float bounce = kBounce * std::abs(std::sin(_time * kBouncePerSecond * tau * 0.5f));
  if (engine::Transform* a = arrow.Get())
    a->SetPosition({base.x, base.y + kArrowHeight + bounce, base.z});
  if (engine::Transform* r = ring.Get()) {
    r->SetPosition({base.x, base.y + 0.04f, base.z});
    // The pulse runs from 0.88 to 1.12, so the ring's width swings between about 2.29 and 2.91.
    const float pulse = 1.0f + 0.12f * std::sin(_time * kPulsePerSecond * tau);
    r->SetLocalScale({2.6f * pulse, 0.01f, 2.6f * pulse});
  }
  // Uses the full bounce height, not the current one: the text stays still at 3.95 over the base,
  // above the arrow's highest position of 3.05.
  if (engine::WorldText* text = hintText.Get())
    text->transform().SetPosition({base.x, base.y + kArrowHeight + kBounce + 0.9f, base.z});

  engine::Transform* p = pointer.Get();
  if (!p) return;
  const Player* player = Player::Instance();
  // With no player the distance comes out as 0, which hides the pointer.
  const glm::vec3 feet = player ? player->transform().Position() : base;
  // The z difference is stored in y, so height plays no part. A target 6 along +x gives atan2(6,
  // 0), a yaw of 90 degrees; one along +z gives 0.
  const glm::vec2 to{base.x - feet.x, base.z - feet.z};
  const bool far = glm::length(to) > kFarDistance;
  if (p->gameObject().ActiveSelf() != far) p->gameObject().SetActive(far);
  if (!far) return;
  // Yaw turns forward (+z) towards +x.
  const float yaw = std::atan2(to.x, to.y) * 180.0f / std::numbers::pi_v<float>;
  p->SetPosition({feet.x, 0.05f, feet.z});
  p->SetEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace game
