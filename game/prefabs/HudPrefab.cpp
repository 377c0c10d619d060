#include "game/prefabs/HudPrefab.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/HudMoneyCounter.h"

namespace game {

namespace {

engine::RectTransform* Layout(engine::GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax,
                              glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

engine::Image* Decor(engine::GameObject* go, glm::vec4 color, float cornerRadius = 0.0f) {
  auto* image = go->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->raycastTarget = false;  // decoration: presses go through to the joystick
  return image;
}

}  // namespace

engine::GameObject* HudPrefab::Build() {
  engine::GameObject* canvasObject = engine::GameObject::Create("HUD");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1920.0f, 1080.0f};
  canvas->matchWidthOrHeight = 0.5f;
  canvasObject->AddComponent<engine::RectTransform>();
  engine::Transform* root = &canvasObject->transform();

  // First, so it lies under everything else.
  engine::GameObject* joystick = engine::GameObject::Create("FloatingJoystick", root);
  Layout(joystick, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  joystick->AddComponent<engine::FloatingJoystick>();

  engine::GameObject* counter = engine::GameObject::Create("MoneyCounter", root);
  Layout(counter, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {340.0f, 96.0f});
  // Opaque: a see-through counter lets the world's labels show through its figures.
  Decor(counter, {0.10f, 0.12f, 0.18f, 1.0f}, 48.0f);
  engine::GameObject* coin = engine::GameObject::Create("Coin", &counter->transform());
  Layout(coin, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {68.0f, 68.0f});
  Decor(coin, {1.0f, 0.80f, 0.18f, 1.0f})->fillMethod = engine::Image::FillMethod::Radial360;
  engine::GameObject* amount = engine::GameObject::Create("MoneyText", &counter->transform());
  Layout(amount, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {40.0f, 0.0f}, {-100.0f, 0.0f});
  auto* amountText = amount->AddComponent<engine::Text>();
  amountText->fontSize = 58.0f;
  amountText->outline = true;
  counter->AddComponent<HudMoneyCounter>()->moneyTxt = amountText;

  return canvasObject;
}

}  // namespace game
