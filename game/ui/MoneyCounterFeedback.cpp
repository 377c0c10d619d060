#include "game/ui/MoneyCounterFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventBus.h"
#include "game/player/Player.h"

namespace game {

void MoneyCounterFeedback::OnEnable() {
  EventManager::Get<MoneyChanged>().AddListener(
      engine::Delegate<int>::Bind<&MoneyCounterFeedback::OnMoneyChanged>(this));
  EventManager::Get<MoneyShort>().AddListener(
      engine::Delegate<>::Bind<&MoneyCounterFeedback::OnMoneyShort>(this), &gameObject());
}

void MoneyCounterFeedback::OnDisable() {
  EventManager::Get<MoneyChanged>().RemoveListener(
      engine::Delegate<int>::Bind<&MoneyCounterFeedback::OnMoneyChanged>(this));
  EventManager::Get<MoneyShort>().RemoveListener(
      engine::Delegate<>::Bind<&MoneyCounterFeedback::OnMoneyShort>(this), &gameObject());
  transform().SetLocalScale(glm::vec3(1.0f));
}

void MoneyCounterFeedback::Start() {
  if (const engine::Image* p = plate.Get()) _plateColor = p->color;
  _flights.assign(coins.size(), {});
}

int MoneyCounterFeedback::CoinsInFlight() const {
  return static_cast<int>(std::count_if(_flights.begin(), _flights.end(),
                                        [](const Flight& f) { return f.time >= 0.0f; }));
}

void MoneyCounterFeedback::OnMoneyChanged(int money) {
  const int before = _lastMoney;
  _lastMoney = money;
  // The first figure is the wallet as it stands, not money coming in.
  if (before < 0 || money <= before) return;
  // A coin per ten, up to a handful: a big sum is a shower, a note a single coin.
  Launch(std::clamp((money - before) / 10, 1, 5));
}

void MoneyCounterFeedback::OnMoneyShort() {
  if (_sinceShort < kShortCooldown) return;
  _sinceShort = 0.0f;
  _short = kShortSeconds;
}

void MoneyCounterFeedback::Launch(int count) {
  if (_flights.empty()) {
    _pulse = 0.3f;
    return;
  }
  // From the avatar's chest on the screen (the middle of the screen without a camera).
  const glm::vec2 screen = engine::InputState::Current().ScreenSize();
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (!canvas || screen.x <= 0.0f || screen.y <= 0.0f) return;
  const float scale = canvas->ScaleFactor(screen);
  glm::vec2 from = screen * 0.5f / scale;
  const engine::Camera* camera = engine::Camera::Main();
  if (const Player* player = Player::Instance(); camera && player) {
    const glm::vec3 p =
        camera->WorldToScreenPoint(player->transform().Position() + glm::vec3(0, 1.2f, 0), screen);
    if (p.z > 0.0f) from = glm::vec2(p.x, p.y) / scale;
  }
  for (int i = 0; i < count; ++i) {
    Flight& f = _flights[static_cast<std::size_t>(_next)];
    engine::RectTransform* coin = coins[static_cast<std::size_t>(_next)].Get();
    _next = (_next + 1) % static_cast<int>(_flights.size());
    if (!coin) continue;
    // A little spread, so several coins read as several.
    const float a = static_cast<float>(i) * 2.4f;
    f.from = from + glm::vec2(std::cos(a), std::sin(a)) * (18.0f * static_cast<float>(i));
    f.time = 0.0f;
    f.delay = 0.07f * static_cast<float>(i);
    coin->gameObject().SetActive(true);
  }
}

void MoneyCounterFeedback::LateUpdate() {
  const float dt = engine::Time::UnscaledDeltaTime();
  _sinceShort += dt;
  // Where the coins land: the counter's centre, in its parent's reference pixels. The layout
  // puts it there with anchors at the bottom-left corner, as the coins are.
  // (Read while it is not shaking: the shake moves it off its place.)
  if (const auto* rect = gameObject().GetComponent<engine::RectTransform>();
      rect && _short <= 0.0f) {
    _home = rect->AnchoredPosition();
    _homeKnown = rect->anchorMin == glm::vec2(0.0f) && rect->anchorMax == glm::vec2(0.0f);
  }
  for (std::size_t i = 0; i < _flights.size(); ++i) {
    Flight& f = _flights[i];
    if (f.time < 0.0f) continue;
    engine::RectTransform* coin = coins[i].Get();
    if (!coin) {
      f.time = -1.0f;
      continue;
    }
    if (f.delay > 0.0f) {
      f.delay -= dt;
      coin->SetAnchoredPosition(f.from);
      continue;
    }
    f.time += dt;
    const float t = std::min(1.0f, f.time / kFlightSeconds);
    const float eased = t * t * (3.0f - 2.0f * t);
    const glm::vec2 to = _homeKnown ? _home : f.from;
    // A slight arc up on the way.
    const glm::vec2 at =
        glm::mix(f.from, to, eased) + glm::vec2(0.0f, 80.0f * std::sin(t * 3.14159f));
    coin->anchorMin = coin->anchorMax = {0.0f, 0.0f};
    coin->SetAnchoredPosition(at);
    if (t >= 1.0f) {
      f.time = -1.0f;
      coin->gameObject().SetActive(false);
      _pulse = 0.25f;  // the counter swells as the coin lands
    }
  }
  float scale = 1.0f;
  if (_pulse > 0.0f) {
    _pulse = std::max(0.0f, _pulse - dt);
    scale = 1.0f + 0.12f * std::sin(_pulse / 0.25f * std::numbers::pi_v<float>);
  }
  transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
  engine::Image* p = plate.Get();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (_short > 0.0f) {
    _short = std::max(0.0f, _short - dt);
    const float k = _short / kShortSeconds;
    if (p) p->color = glm::mix(_plateColor, glm::vec4(0.85f, 0.15f, 0.15f, 1.0f), k);
    // A quick shake sideways that dies out.
    if (rect && _homeKnown)
      rect->SetAnchoredPosition(
          _short > 0.0f ? _home + glm::vec2(14.0f * k * std::sin(_short * 70.0f), 0.0f) : _home);
  } else if (p && p->color != _plateColor && _plateColor.w > 0.0f) {
    p->color = _plateColor;
  }
}

}  // namespace game
