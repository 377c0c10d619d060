#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A HUD canvas with a joystick and a button, and above it a pop-up canvas with three buttons
// in a row (Left, Middle, Right) of which the middle one can be switched off.
class EventSystemNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetScreenSize({1000, 500});
    input.SetGamepadConnected(true);
    GameObject* hud = MakeCanvas("HUD", 0);
    GameObject* pad = GameObject::Create("Joystick", &hud->transform());
    auto* rt = pad->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->offsetMin = rt->offsetMax = {0, 0};
    stick = pad->AddComponent<FloatingJoystick>();
    hudButton = MakeButton(hud, "HudButton", {900, 450});

    popUp = MakeCanvas("PopUp", 10);
    left = MakeButton(popUp, "Left", {300, 250});
    middle = MakeButton(popUp, "Middle", {500, 250});
    right = MakeButton(popUp, "Right", {700, 250});
  }

  GameObject* MakeCanvas(const char* name, int order) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = {1000, 500};
    canvas->sortingOrder = order;
    root->AddComponent<RectTransform>();
    return root;
  }
  Button* MakeButton(GameObject* canvas, const std::string& name, glm::vec2 centre) {
    GameObject* go = GameObject::Create(name, &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->SetSizeDelta({120, 80});
    rt->SetAnchoredPosition(centre);
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->onClick.AddListener([this, name] { pressed.push_back(name); });
    return button;
  }
  void Frame(std::function<void(InputState&)> events = {}) {
    loop.RunFrame(1.0f / 60.0f, [&](InputState& in) {
      if (events) events(in);
    });
  }
  void Tap(GamepadButton b) {
    Frame([b](InputState& in) { in.GamepadButtonDown(b); });
    Frame([b](InputState& in) { in.GamepadButtonUp(b); });
  }
  std::string Selected() const {
    const Button* b = EventSystem::Current().SelectedButton();
    return b ? b->gameObject().Name() : "";
  }

  World world;
  FrameLoop loop{world};
  InputState& input = InputState::Current();
  FloatingJoystick* stick = nullptr;
  GameObject* popUp = nullptr;
  Button* hudButton = nullptr;
  Button* left = nullptr;
  Button* middle = nullptr;
  Button* right = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(EventSystemNavigation, OffByDefaultTheStickSteersTheJoystickAndAPressesNothing) {
  Frame([](InputState& in) { in.SetGamepadLeftStick({1.0f, 0.0f}); });
  EXPECT_GT(stick->Direction().x, 0.5f);
  Tap(GamepadButton::South);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(Selected(), "");
}

TEST_F(EventSystemNavigation, PicksAmongThePopUpsButtonsAndPressesTheChosenOne) {
  EventSystem::Current().SetNavigationActive(true);
  Frame();
  EXPECT_EQ(Selected(), "Left");  // the top canvas's first button, not the HUD's
  Tap(GamepadButton::DPadRight);
  EXPECT_EQ(Selected(), "Middle");
  Tap(GamepadButton::DPadRight);
  Tap(GamepadButton::DPadRight);  // nothing further right: stays
  EXPECT_EQ(Selected(), "Right");
  Tap(GamepadButton::South);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Right"}));

  // The stick moves one step per push out of its middle.
  Frame([](InputState& in) { in.SetGamepadLeftStick({-1.0f, 0.0f}); });
  Frame();
  Frame();
  EXPECT_EQ(Selected(), "Middle");
  Frame([](InputState& in) { in.SetGamepadLeftStick({0.0f, 0.0f}); });
  Frame([](InputState& in) { in.SetGamepadLeftStick({-1.0f, 0.0f}); });
  EXPECT_EQ(Selected(), "Left");
  // ... and while it does, the avatar's joystick stays at rest.
  EXPECT_EQ(stick->Direction().x, 0.0f);
}

TEST_F(EventSystemNavigation, SkipsButtonsThatDoNotReactAndLetsGoWhenSwitchedOff) {
  middle->interactable = false;
  EventSystem::Current().SetNavigationActive(true);
  Frame();
  Tap(GamepadButton::DPadRight);
  EXPECT_EQ(Selected(), "Right");

  // The pop-up closes: its buttons are gone, the HUD's is the top canvas's now.
  popUp->SetActive(false);
  Frame();
  EXPECT_EQ(Selected(), "HudButton");

  EventSystem::Current().SetNavigationActive(false);
  EXPECT_EQ(Selected(), "");
  Frame([](InputState& in) { in.SetGamepadLeftStick({0.0f, 1.0f}); });
  EXPECT_GT(stick->Direction().y, 0.5f);
}

// A panel the player may walk away from: the d-pad chooses, the stick keeps steering and the
// d-pad does not steer.
TEST_F(EventSystemNavigation, WithoutTheStickTheDPadChoosesAndTheStickStillSteers) {
  EventSystem::Current().SetNavigationActive(true, false);
  Frame();
  Tap(GamepadButton::DPadRight);
  EXPECT_EQ(Selected(), "Middle");
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));  // the d-pad moved the choice, not the avatar
  Frame([](InputState& in) { in.SetGamepadLeftStick({1.0f, 0.0f}); });
  Frame();
  EXPECT_EQ(Selected(), "Middle");
  EXPECT_GT(stick->Direction().x, 0.5f);
}

}  // namespace
}  // namespace engine
