#include <gtest/gtest.h>

#include "engine/core/CurrentWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A 1000 x 500 canvas at scale 1 with a full-screen joystick area and, above it, a
// 100 x 100 button in the top-right corner.
class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetScreenSize({1000, 500});
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    // Equal to the screen size, so one canvas unit is one pixel and the expected rects can be
    // worked out directly.
    canvas->referenceResolution = {1000, 500};
    root->AddComponent<RectTransform>();

    // Created before the button, which as the later sibling lies on top where the two overlap.
    GameObject* pad = GameObject::Create("Joystick", &root->transform());
    Stretch(*pad->AddComponent<RectTransform>());
    pad->AddComponent<Image>()->color = glm::vec4(0.0f);
    stick = pad->AddComponent<FloatingJoystick>();

    buttonObject = GameObject::Create("AddMoney", &root->transform());
    auto* rt = buttonObject->AddComponent<RectTransform>();
    // Anchor and pivot share the parent's top-right corner, so position zero gives x = 1000 - 100
    // = 900 and y = 500 - 100 = 400.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, 0});
    buttonObject->AddComponent<Image>();
    button = buttonObject->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Anchors on opposite corners with no offsets fill the parent whatever its size.
  static void Stretch(RectTransform& rt) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.offsetMin = rt.offsetMax = {0, 0};
  }
  // Runs one frame with the events delivered inside it, so a press and a release in separate calls
  // land in separate frames.
  template <typename Events>
  void Frame(Events events) {
    loop.RunFrame(1.0f / 60.0f, [&](InputState&) { events(); });
  }

  World world;
  // Holds a reference to the world, so it is declared after it and destroyed before it.
  FrameLoop loop{world};
  // Events are written here and the callback's own argument is ignored, so the loop must be
  // reading this same current state.
  InputState& input = InputState::Current();
  FloatingJoystick* stick = nullptr;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(EventSystemTest, LayoutFollowsTheCanvasAndScalesAboutThePivot) {
  Frame([] {});
  const auto* e = EventSystem::Current().EntryOf(*buttonObject);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->screenRect, (Rect{900, 400, 100, 100}));
  buttonObject->transform().SetLocalScale({0.5f, 0.5f, 1.0f});  // pivot: top-right corner
  Frame([] {});
  e = EventSystem::Current().EntryOf(*buttonObject);
  // Half size about the corner (1000, 500): 1000 - 50 = 950 and 500 - 50 = 450.
  EXPECT_EQ(e->screenRect, (Rect{950, 450, 50, 50}));
  EXPECT_FLOAT_EQ(e->pixelScale, 0.5f);

  // Twice the reference size: everything doubles.
  input.SetScreenSize({2000, 1000});
  buttonObject->transform().SetLocalScale({1, 1, 1});
  Frame([] {});
  EXPECT_EQ(EventSystem::Current().EntryOf(*buttonObject)->screenRect, (Rect{1800, 800, 200, 200}));
}

// Only presses, releases and gamepad navigation read the layout. A frame without them leaves
// it for later: asked for, it is the interface as it stands then, laid out in the event
// system's own world whichever world is current.
TEST_F(EventSystemTest, AFrameWithoutPressesLaysOutOnlyWhenAskedAndAsItStandsThen) {
  auto* rt = buttonObject->GetComponent<RectTransform>();
  Frame([&] { input.PointerDown(1, {300, 200}); });  // a press: laid out before the step
  rt->SetAnchoredPosition({-100, 0});
  EXPECT_EQ(EventSystem::Current().EntryOf(*buttonObject)->screenRect, (Rect{900, 400, 100, 100}));

  Frame([&] { input.PointerMove(1, {850, 450}); });  // held and moved: nothing to lay out
  EXPECT_TRUE(stick->IsDragging());
  rt->SetAnchoredPosition({-200, 0});
  EventSystem& events = EventSystem::Current();
  {
    World other;
    CurrentWorld scope(other);
    ASSERT_NE(events.EntryOf(*buttonObject), nullptr);
    EXPECT_EQ(events.EntryOf(*buttonObject)->screenRect, (Rect{700, 400, 100, 100}));
    EXPECT_FALSE(events.PointerOverUi());  // the button went from under the pointer
  }
  rt->SetAnchoredPosition({-100, 0});
  Frame([] {});
  EXPECT_TRUE(EventSystem::Current().PointerOverUi());
  Frame([&] { input.PointerUp(1, {850, 450}); });
  EXPECT_EQ(clicks, 0);  // the press began on the floor, not on the button
}

TEST_F(EventSystemTest, ButtonClicksOnReleaseOverItAndTakesThePressFromTheJoystick) {
  Frame([&] { input.PointerDown(1, {950, 450}); });
  EXPECT_TRUE(EventSystem::Current().PressTaken());
  EXPECT_FALSE(stick->IsDragging());
  EXPECT_EQ(clicks, 0);
  // The release is 5 px away from the press; being over the button is enough for a click.
  Frame([&] { input.PointerUp(1, {955, 455}); });
  EXPECT_EQ(clicks, 1);

  // Dragged off the button before release: no click.
  Frame([&] { input.PointerDown(1, {950, 450}); });
  Frame([&] { input.PointerMove(1, {500, 200}); });
  Frame([&] { input.PointerUp(1, {500, 200}); });
  EXPECT_EQ(clicks, 1);

  // A press on the open floor starts the joystick.
  Frame([&] { input.PointerDown(1, {300, 200}); });
  EXPECT_FALSE(EventSystem::Current().PressTaken());
  EXPECT_TRUE(stick->IsDragging());
}

// A greyed-out button does not click, but tells its own listeners it was pressed, so the
// interface can say why nothing happened; a locked group above it tells nothing.
TEST_F(EventSystemTest, AClickOnAGreyedOutButtonReachesOnlyItsDisabledListeners) {
  int refused = 0;
  button->onDisabledClick.AddListener([&] { ++refused; });
  button->interactable = false;
  Frame([&] { input.PointerDown(1, {950, 450}); });
  Frame([&] { input.PointerUp(1, {950, 450}); });
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(refused, 1);

  button->interactable = true;
  Frame([&] { input.PointerDown(1, {950, 450}); });
  Frame([&] { input.PointerUp(1, {950, 450}); });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(refused, 1);

  button->interactable = false;
  // The group sits on the button's own object and still governs it, so the refusal count stays at
  // 1.
  buttonObject->AddComponent<CanvasGroup>()->interactable = false;
  Frame([&] { input.PointerDown(1, {950, 450}); });
  Frame([&] { input.PointerUp(1, {950, 450}); });
  EXPECT_EQ(refused, 1);
}

TEST_F(EventSystemTest, CanvasGroupsLockAndLetPressesThrough) {
  auto* group = buttonObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  Frame([&] { input.PointerDown(1, {950, 450}); });
  Frame([&] { input.PointerUp(1, {950, 450}); });
  EXPECT_EQ(clicks, 0);  // locked, but still catches the press
  EXPECT_FALSE(stick->IsDragging());

  group->blocksRaycasts = false;
  Frame([&] { input.PointerDown(1, {950, 450}); });
  EXPECT_TRUE(stick->IsDragging());  // the press fell through to the joystick

  // The lock moves from the group to the button itself. Pointer 1 is still down from the press
  // that fell through, so it is lifted first to make the next press a new one.
  button->interactable = false;
  group->interactable = true;
  group->blocksRaycasts = true;
  Frame([&] { input.PointerUp(1, {950, 450}); });
  Frame([&] { input.PointerDown(1, {950, 450}); });
  Frame([&] { input.PointerUp(1, {950, 450}); });
  EXPECT_EQ(clicks, 0);
}

// The first Invoke reaches both listeners although the first removes itself during it; the second
// reaches only the other, hence 1 and 2.
TEST(ClickEventTest, ListenersMayUnsubscribeWhileCalled) {
  ClickEvent event;
  int a = 0, b = 0;
  // Declared ahead of the listener, which captures it by reference and reads it only when invoked,
  // after the handle has been assigned.
  ClickEvent::Handle ha = 0;
  ha = event.AddListener([&] {
    ++a;
    event.RemoveListener(ha);
  });
  event.AddListener([&] { ++b; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  event.RemoveListener(12345);  // unknown: ignored
  EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
}  // namespace engine
