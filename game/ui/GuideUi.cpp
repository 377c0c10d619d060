#include "game/ui/GuideUi.h"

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
#include "engine/ui/Text.h"

namespace game {

GuideUi::Placement GuideUi::PlaceArrow(glm::vec2 screen, bool behind, glm::vec2 area,
                                       float edgeMargin, float topMargin, float bottomMargin) {
  Placement out;
  const glm::vec2 lo{edgeMargin, std::max(edgeMargin, bottomMargin)};
  const glm::vec2 hi{area.x - edgeMargin, area.y - std::max(edgeMargin, topMargin)};
  const glm::vec2 centre = (lo + hi) * 0.5f;
  glm::vec2 to = screen - centre;
  // Behind the lens the projection mirrors: the place lies the other way.
  if (behind) to = -to;
  if (!behind && screen.x >= lo.x && screen.x <= hi.x && screen.y >= lo.y && screen.y <= hi.y) {
    out.onScreen = true;
    out.position = screen;
    return out;
  }
  if (glm::length(to) < 1e-3f) to = {0.0f, -1.0f};
  // From the centre towards the place, stopped at the inner rectangle's border.
  const glm::vec2 half = (hi - lo) * 0.5f;
  const float sx = std::abs(to.x) > 1e-4f ? half.x / std::abs(to.x) : 1e9f;
  const float sy = std::abs(to.y) > 1e-4f ? half.y / std::abs(to.y) : 1e9f;
  out.position = centre + to * std::min(sx, sy);
  out.degrees = std::atan2(to.y, to.x) * 180.0f / std::numbers::pi_v<float>;
  return out;
}

void GuideUi::Point(const std::string& hint, glm::vec3 place, bool markedInWorld) {
  _place = place;
  _markedInWorld = markedInWorld;
  if (hint != _hint || !_showing) {
    _hint = hint;
    if (engine::Text* text = hintText.Get()) text->text = hint;
  }
  if (!_showing) {
    _showing = true;
    _time = 0.0f;
    if (engine::GameObject* card = hintCard.Get()) card->SetActive(!hint.empty());
  } else if (engine::GameObject* card = hintCard.Get()) {
    if (card->ActiveSelf() == hint.empty()) card->SetActive(!hint.empty());
  }
}

void GuideUi::Clear() {
  _showing = false;
  _hint.clear();
  if (engine::GameObject* card = hintCard.Get()) card->SetActive(false);
  if (engine::RectTransform* a = arrow.Get()) a->gameObject().SetActive(false);
}

void GuideUi::LateUpdate() {
  engine::RectTransform* a = arrow.Get();
  if (!_showing || !a) return;
  _time += engine::Time::UnscaledDeltaTime();
  const glm::vec2 screen = engine::InputState::Current().ScreenSize();
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (!camera || !canvas || screen.x <= 0.0f || screen.y <= 0.0f) {
    a->gameObject().SetActive(false);
    return;
  }
  const float scale = canvas->ScaleFactor(screen);
  const glm::vec3 p = camera->WorldToScreenPoint(_place, screen);
  const glm::vec2 area = screen / scale;
  // A place with its own marker counts as shown while the marker is anywhere on the screen
  // (a second arrow beside it would only confuse); the guide's own arrow keeps off the HUD.
  const float margin = _markedInWorld ? kMarkedMargin : edgeMargin;
  const Placement placed = PlaceArrow(glm::vec2(p.x, p.y) / scale, p.z <= 0.0f, area, margin,
                                      _markedInWorld ? kMarkedMargin : topMargin,
                                      _markedInWorld ? kMarkedMargin : bottomMargin);
  const bool shown = !(placed.onScreen && _markedInWorld);
  if (a->gameObject().ActiveSelf() != shown) a->gameObject().SetActive(shown);
  if (!shown) return;
  // Off the screen, the arrow waits inside the HUD's margins whichever way it was measured.
  const Placement edge = _markedInWorld ? PlaceArrow(glm::vec2(p.x, p.y) / scale, p.z <= 0.0f, area,
                                                     edgeMargin, topMargin, bottomMargin)
                                        : placed;
  // A gentle bob along the way it points.
  const float bob = 10.0f * std::sin(_time * 2.0f * std::numbers::pi_v<float> * 1.4f);
  glm::vec2 at = edge.position;
  float degrees = edge.degrees;
  if (edge.onScreen && !_markedInWorld) {
    degrees = -90.0f;
    at.y += 70.0f + bob;  // over the place, pointing down at it
  } else {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    at -= glm::vec2(std::cos(r), std::sin(r)) * (bob * 0.6f);
  }
  a->anchorMin = a->anchorMax = {0.0f, 0.0f};
  a->pivot = {0.5f, 0.5f};
  a->SetAnchoredPosition(at);
  if (engine::Image* image = arrowImage.Get())
    image->sprite = "arrow:" + std::to_string(static_cast<int>(std::lround(degrees)));
}

}  // namespace game
