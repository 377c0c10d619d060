// The money counter's feedback:
//   - money collected: coins fly from the avatar to the counter, and the counter pulses as
//     they land;
//   - money short (MoneyShort): the counter shakes and its plate flashes red, at most once a
//     second however often it is asked.
// Sits on the counter; the coins are a few images of its own, under the HUD's safe area.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class MoneyCounterFeedback : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.55f;
  static constexpr float kShortSeconds = 0.45f;
  static constexpr float kShortCooldown = 1.0f;

  engine::ObjectRef<engine::Image> plate;
  // The flying coins (built with the HUD), reused round robin.
  std::vector<engine::ObjectRef<engine::RectTransform>> coins;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  void OnMoneyChanged(int money);
  void OnMoneyShort();
  bool Flashing() const { return _short > 0.0f; }
  int CoinsInFlight() const;

 private:
  struct Flight {
    glm::vec2 from{0.0f};
    float time = -1.0f;  // < 0: resting
    float delay = 0.0f;
  };
  void Launch(int count);

  std::vector<Flight> _flights;
  int _lastMoney = -1;
  int _next = 0;
  float _short = 0.0f;
  float _sinceShort = 1e9f;
  float _pulse = 0.0f;
  glm::vec4 _plateColor{0.0f};
  glm::vec2 _home{0.0f};
  bool _homeKnown = false;
};

}  // namespace game
