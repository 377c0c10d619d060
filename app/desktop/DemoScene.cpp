/*
 * Builds a small workshop out of primitive shapes in the current world and gives it two working
 * parts: an avatar steered by the on-screen joystick and a money counter raised by a button. The
 * builders only create objects and wire references; afterwards DemoAvatar moves itself in each
 * fixed step, and the button's listener calls DemoMoney, which updates its text. The avatar is
 * created before the joystick, so its lookup in Start depends on running after the scene is
 * complete.
 */
#include "app/desktop/DemoScene.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveShape;

void DemoAvatar::Start() {
  _joystick = engine::FindObjectOfType<engine::FloatingJoystick>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>();
}

void DemoAvatar::FixedUpdate() {
  engine::FloatingJoystick* joystick = _joystick.Get();
  glm::vec3 d(0.0f);
  // Stick right and up become world x and z, which matches the screen because the camera looks
  // along +z without a sideways turn. With no joystick d stays zero and the avatar stands still.
  if (joystick) d = glm::vec3(joystick->Horizontal(), 0.0f, joystick->Vertical());
  float speed = glm::length(d);
  // Sent before the threshold test, so the animator also hears of 0 when the stick is let go.
  if (engine::Animator* a = _animator.Get()) a->SetFloat("MoveSpeed", speed);
  // Below the threshold the last heading stays; atan2(0, 0) would otherwise turn a resting avatar
  // to +z.
  if (std::abs(d.x) > 0.001f || std::abs(d.z) > 0.001f) {
    // The angle is measured from +z about the y axis: (1, 0, 0) gives a quarter turn and faces +x.
    _heading = std::atan2(d.x, d.z);
    transform().SetRotation(glm::angleAxis(_heading, glm::vec3(0, 1, 0)));
    // d keeps its length, so a half-pushed stick walks at half moveSpeed.
    glm::vec3 p = transform().Position() + d * moveSpeed * engine::Time::DeltaTime();
    // Each axis is held on its own, so at an edge the avatar slides along it instead of stopping.
    p.x = glm::clamp(p.x, -floorHalfSize, floorHalfSize);
    p.z = glm::clamp(p.z, -floorHalfSize, floorHalfSize);
    transform().SetPosition(p);
  }
}

void DemoMoney::Add(int amount) {
  money += amount;
  if (engine::Text* t = moneyText.Get()) t->text = std::to_string(money);
}

namespace {

MaterialPtr Mat(const char* name, glm::vec4 srgb) {
  return std::make_shared<engine::Material>(name, srgb);
}

GameObject* Shape(const char* name, PrimitiveShape shape, const MaterialPtr& material,
                  glm::vec3 position, glm::vec3 scale, engine::Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  if (parent) {
    go->transform().SetLocalPosition(position);
  } else {
    go->transform().SetPosition(position);
  }
  go->transform().SetLocalScale(scale);
  go->AddComponent<engine::MeshRenderer>(shape, material);
  return go;
}

engine::RectTransform* Rect(GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  // The size is a delta on the anchored span: anchors {0, 0} to {1, 1} with size {0, 0} fill the
  // parent.
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

void BuildMachine(glm::vec3 at, const MaterialPtr& body, const MaterialPtr& accent,
                  const MaterialPtr& dark) {
  GameObject* machine = GameObject::Create("SewingMachine");
  machine->transform().SetPosition(at);
  // Offsets are box centres above the group's floor point: the table is 0.9 high at 0.45, so it
  // spans 0 to 0.9, and the head, 0.7 high at 1.25, starts right on top of it.
  Shape("Table", PrimitiveShape::Box, body, {0, 0.45f, 0}, {2.2f, 0.9f, 1.4f},
        &machine->transform());
  Shape("Head", PrimitiveShape::Box, accent, {-0.3f, 1.25f, 0}, {1.2f, 0.7f, 0.6f},
        &machine->transform());
  Shape("Needle", PrimitiveShape::Cylinder, dark, {0.15f, 1.0f, 0}, {0.12f, 0.2f, 0.12f},
        &machine->transform());
  Shape("ClothBox", PrimitiveShape::Box, dark, {0, 0.2f, -1.3f}, {1.2f, 0.4f, 0.8f},
        &machine->transform());
}

void BuildRoller(glm::vec3 at, const MaterialPtr& yarn, const MaterialPtr& stand) {
  GameObject* roller = GameObject::Create("Roller");
  roller->transform().SetPosition(at);
  Shape("Stand", PrimitiveShape::Box, stand, {0, 0.25f, 0}, {1.2f, 0.5f, 1.2f},
        &roller->transform());
  // The y scale of a cylinder counts as half its height here: 0.5 at 1.0 spans 0.5 to 1.5 and
  // rests on the stand's top.
  Shape("Spool", PrimitiveShape::Cylinder, yarn, {0, 1.0f, 0}, {0.9f, 0.5f, 0.9f},
        &roller->transform());
}

void BuildModel(glm::vec3 at, const MaterialPtr& pedestal, const MaterialPtr& body,
                const MaterialPtr& cloth) {
  GameObject* model = GameObject::Create("Model");
  model->transform().SetPosition(at);
  Shape("Pedestal", PrimitiveShape::Cylinder, pedestal, {0, 0.1f, 0}, {1.4f, 0.1f, 1.4f},
        &model->transform());
  Shape("Mannequin", PrimitiveShape::Capsule, body, {0, 1.05f, 0}, {0.6f, 0.85f, 0.6f},
        &model->transform());
  // Wider than the body (0.68 against 0.6), or it would vanish inside it.
  Shape("Shirt", PrimitiveShape::Cylinder, cloth, {0, 1.25f, 0}, {0.68f, 0.3f, 0.68f},
        &model->transform());
}

}  // namespace

void BuildDemoScene() {
  engine::World& world = engine::World::Current();
  world.Settings().vSyncCount = 0;
  world.Settings().targetFrameRate = 60;

  auto floor = Mat("Floor", {0.72f, 0.69f, 0.64f, 1});
  floor->SetFloat("_GridSize", 2.0f);
  auto wall = Mat("Wall", {0.93f, 0.90f, 0.86f, 1});
  auto machineBody = Mat("MachineBody", {0.30f, 0.55f, 0.85f, 1});
  auto machineHead = Mat("MachineHead", {0.95f, 0.95f, 0.97f, 1});
  auto dark = Mat("Dark", {0.22f, 0.24f, 0.30f, 1});
  auto stand = Mat("Stand", {0.55f, 0.42f, 0.30f, 1});
  auto pedestal = Mat("Pedestal", {0.35f, 0.35f, 0.40f, 1});
  auto mannequin = Mat("Mannequin", {0.96f, 0.92f, 0.86f, 1});
  auto pad = Mat("UnlockPad", {0.30f, 0.85f, 0.45f, 0.55f});
  auto money = Mat("Money", {0.35f, 0.75f, 0.30f, 1});
  auto avatarBody = Mat("AvatarBody", {1.00f, 0.55f, 0.15f, 1});
  auto avatarFace = Mat("AvatarFace", {0.20f, 0.20f, 0.25f, 1});

  // Floor and low walls.
  Shape("Floor", PrimitiveShape::Plane, floor, {0, 0, 0}, {3.2f, 1, 3.2f});
  Shape("WallBack", PrimitiveShape::Box, wall, {0, 0.75f, 16}, {32, 1.5f, 0.6f});
  Shape("WallLeft", PrimitiveShape::Box, wall, {-16, 0.75f, 0}, {0.6f, 1.5f, 32});
  Shape("WallRight", PrimitiveShape::Box, wall, {16, 0.75f, 0}, {0.6f, 1.5f, 32});

  // A production line: rollers on the left, machines in the middle, models on the right.
  BuildRoller({-9, 0, 6}, Mat("YarnRed", {0.90f, 0.22f, 0.25f, 1}), stand);
  BuildRoller({-9, 0, 2}, Mat("YarnBlue", {0.20f, 0.45f, 0.95f, 1}), stand);
  BuildRoller({-9, 0, -2}, Mat("YarnYellow", {0.98f, 0.80f, 0.20f, 1}), stand);
  BuildMachine({-2, 0, 7}, machineBody, machineHead, dark);
  BuildMachine({-2, 0, 2}, machineBody, machineHead, dark);
  BuildModel({7, 0, 7}, pedestal, mannequin, Mat("ShirtPink", {0.95f, 0.45f, 0.65f, 1}));
  BuildModel({7, 0, 3}, pedestal, mannequin, Mat("ShirtTeal", {0.20f, 0.75f, 0.70f, 1}));

  // A money pile beside the first model.
  for (int i = 0; i < 6; ++i) {
    // Boxes 0.16 high in steps of 0.18 leave gaps of 0.02, and every odd one sits 0.1 to the side.
    // The last, i = 5, lies at x 9.3 and y 1.0.
    Shape("Money", PrimitiveShape::Box, money,
          {9.2f + 0.1f * static_cast<float>(i % 2), 0.1f + 0.18f * static_cast<float>(i), 7.0f},
          {0.9f, 0.16f, 0.5f});
  }

  // An unlock pad with its price over it and a sparkle.
  GameObject* unlock = Shape("UnlockPad", PrimitiveShape::Box, pad, {3, 0.03f, -5}, {3, 0.06f, 3});
  unlock->GetComponent<engine::MeshRenderer>()->castShadows = false;
  GameObject* price = GameObject::Create("Price");
  price->transform().SetPosition({3, 1.2f, -5});
  auto* priceText = price->AddComponent<engine::WorldText>();
  priceText->text = "$ 250";
  priceText->fontSize = 0.9f;
  GameObject* sparkleObject = GameObject::Create("Sparkle");
  sparkleObject->transform().SetPosition({3, 0.1f, -5});
  auto* sparkle = sparkleObject->AddComponent<engine::ParticleSystem>();
  // No burst, only a steady stream: 12 a second living 0.9 seconds keep about 11 in the air.
  sparkle->emitCount = 0;
  sparkle->rateOverTime = 12.0f;
  sparkle->loop = true;
  sparkle->startColor = {1.0f, 0.92f, 0.35f, 1.0f};
  sparkle->startSpeed = 2.0f;
  sparkle->startLifetime = 0.9f;
  sparkle->gravity = 2.0f;
  sparkle->startSize = 0.22f;
  sparkle->playOnAwake = true;

  // The avatar.
  GameObject* avatar = GameObject::Create("Avatar");
  avatar->SetTag("Player");
  avatar->transform().SetPosition({0, 0, -3});
  avatar->AddComponent<engine::Animator>();
  avatar->AddComponent<DemoAvatar>();
  Shape("Body", PrimitiveShape::Capsule, avatarBody, {0, 0.8f, 0}, {0.8f, 0.8f, 0.8f},
        &avatar->transform());
  Shape("Visor", PrimitiveShape::Box, avatarFace, {0, 1.25f, 0.33f}, {0.5f, 0.2f, 0.2f},
        &avatar->transform());

  // Camera: a three-quarter view from behind and above, following the avatar.
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 50.0f;
  camera->backgroundColor = {0.62f, 0.76f, 0.90f, 1};
  cameraObject->AddComponent<engine::CameraBrain>();
  GameObject* followObject = GameObject::Create("FollowCamera");
  const float pitch = 52.0f, distance = 19.0f;
  followObject->transform().SetEulerAngles({pitch, 0, 0});
  auto* follow = followObject->AddComponent<engine::VirtualCamera>();
  follow->fieldOfView = 50.0f;
  follow->follow = &avatar->transform();
  glm::vec3 forward = followObject->transform().Forward();
  // Steps back along the view by distance, from 0.8 above the avatar's feet, the middle of its
  // body. With 52 degrees and 19 units that is about (0, 15.8, -11.7). The tilt must be set before
  // Forward is read.
  follow->followOffset = -forward * distance + glm::vec3(0, 0.8f, 0);

  // Screen interface: the joystick area under everything, the money counter on top.
  GameObject* canvasObject = GameObject::Create("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  canvasObject->AddComponent<engine::RectTransform>();

  // Has to be the canvas's first child, or it would lie over the counter and the button.
  GameObject* joystick = GameObject::Create("FloatingJoystick", &canvasObject->transform());
  Rect(joystick, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  joystick->AddComponent<engine::Image>()->color = glm::vec4(0.0f);
  joystick->AddComponent<engine::FloatingJoystick>();

  GameObject* counter = GameObject::Create("MoneyCounter", &canvasObject->transform());
  Rect(counter, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28}, {330, 96});
  auto* pill = counter->AddComponent<engine::Image>();
  pill->color = {0.10f, 0.12f, 0.18f, 0.72f};
  // Half of the 96 height, so the ends are round.
  pill->cornerRadius = 48.0f;
  GameObject* coin = GameObject::Create("Coin", &counter->transform());
  Rect(coin, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {68, 68});
  auto* coinImage = coin->AddComponent<engine::Image>();
  coinImage->color = {1.0f, 0.80f, 0.18f, 1};
  coinImage->fillMethod = engine::Image::FillMethod::Radial360;
  GameObject* amount = GameObject::Create("MoneyText", &counter->transform());
  // Stretched over the pill, 100 narrower and moved 40 right: of 330 units the text takes 90 to
  // 320, starting 8 past the coin's end at 82.
  Rect(amount, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-100, 0});
  auto* amountText = amount->AddComponent<engine::Text>();
  amountText->fontSize = 58.0f;
  amountText->outline = true;

  GameObject* addButton = GameObject::Create("AddMoneyButton", &canvasObject->transform());
  // Hangs by its top left corner: 182 from the centre is 17 past the pill's edge at 165, and 36
  // down with a height of 80 shares the pill's middle at 76.
  Rect(addButton, {0.5f, 1}, {0.5f, 1}, {0, 1}, {182, -36}, {80, 80});
  auto* addImage = addButton->AddComponent<engine::Image>();
  addImage->color = {0.30f, 0.80f, 0.40f, 0.95f};
  addImage->cornerRadius = 22.0f;
  auto* plus = addButton->AddComponent<engine::Text>();
  plus->text = "+";
  plus->fontSize = 64.0f;
  auto* button = addButton->AddComponent<engine::Button>();

  auto* bank = canvasObject->AddComponent<DemoMoney>();
  bank->moneyText = amountText;
  engine::ObjectRef<DemoMoney> bankRef(bank);
  // The listener holds an ObjectRef and looks the counter up at each click, so a click after
  // DemoMoney is gone does nothing.
  button->onClick.AddListener([bankRef] {
    if (DemoMoney* b = bankRef.Get()) b->Add(500);
  });
}

}  // namespace app
