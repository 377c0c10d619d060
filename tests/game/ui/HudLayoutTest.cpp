#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "game/prefabs/HudPrefab.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HudLayout.h"

namespace game {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The HUD as built, every widget up at once (all four boss missions issued, both warnings
// popped out, the guide's card shown): on each screen shape no two of the layout's rows
// cover each other and every one lies inside the screen.
TEST(HudLayoutTest, NoTwoWidgetsOverlapAndAllAreOnScreen) {
  const glm::vec2 screens[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {800, 600}};
  for (glm::vec2 screen : screens) {
    SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
    engine::World world;
    engine::FrameLoop loop{world};
    engine::InputState::Current().SetScreenSize(screen);
    engine::InputState::Current().SetSafeArea({0.0f, 0.0f, screen.x, screen.y});
    engine::GameObject* hud = HudPrefab::Build();
    auto* panel = hud->GetComponentInChildren<GamePanel>();
    ASSERT_NE(panel, nullptr);
    HudLayout* layout = panel->layout.Get();
    ASSERT_NE(layout, nullptr);
    // A first frame starts the widgets (an idle warning shrinks to nothing when it starts).
    loop.RunFrame(1.0f / 60.0f);
    for (const HudLayout::Row& row : layout->Rows()) {
      engine::GameObject& go = row.rect->gameObject();
      go.SetActive(true);
      go.transform().SetLocalScale(glm::vec3(1.0f));
      for (engine::Transform* child : go.transform().Children())
        child->gameObject().SetActive(true);
    }
    loop.RunFrame(1.0f / 60.0f);

    const std::vector<engine::UiTree::Entry> entries = engine::UiTree::Collect(screen);
    struct Placed {
      std::string name;
      engine::Rect rect;
    };
    std::vector<Placed> placed;
    for (const HudLayout::Row& row : layout->Rows()) {
      const engine::GameObject* go = &row.rect->gameObject();
      const auto it = std::find_if(entries.begin(), entries.end(),
                                   [go](const auto& e) { return e.object.Get() == go; });
      ASSERT_NE(it, entries.end()) << row.name << " is not laid out";
      placed.push_back({row.name, it->screenRect});
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const engine::Rect& r = placed[i].rect;
      EXPECT_GT(r.width, 0.0f) << placed[i].name;
      EXPECT_GE(r.x, 0.0f) << placed[i].name;
      EXPECT_GE(r.y, 0.0f) << placed[i].name;
      EXPECT_LE(r.x + r.width, screen.x) << placed[i].name;
      EXPECT_LE(r.y + r.height, screen.y) << placed[i].name;
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(Overlap(r, placed[j].rect)) << placed[i].name << " covers " << placed[j].name;
    }
  }
}

// A row added by another widget (a countdown under the money, say) takes its own place in
// its column, below the rows before it, and pushes nothing into another.
TEST(HudLayoutTest, AnAddedRowStacksUnderItsColumn) {
  std::vector<HudLayout::Row> rows = {
      {"Money", HudLayout::Column::TopCenter, {340, 96}, {}},
      {"Badge", HudLayout::Column::TopLeft, {300, 100}, {}},
      {"Hint", HudLayout::Column::Middle, {880, 92}, {}},
      {"Countdown", HudLayout::Column::TopCenter, {300, 80}, {}},
      {"Drag", HudLayout::Column::Bottom, {520, 90}, {}},
  };
  const glm::vec2 area{1920, 1080};
  const auto rects = HudLayout::Place(rows, area, 84.0f);
  const engine::Rect &money = rects[0], &hint = rects[2], &countdown = rects[3], &drag = rects[4];
  EXPECT_FLOAT_EQ(money.y + money.height, area.y - HudLayout::kEdge);
  EXPECT_FLOAT_EQ(countdown.y + countdown.height, money.y - HudLayout::kGap);
  EXPECT_FLOAT_EQ(hint.y + hint.height, countdown.y - HudLayout::kGap);
  EXPECT_FLOAT_EQ(drag.y, HudLayout::kEdge + 84.0f);
  // A screen narrower than a row: the row narrows to fit between the edges.
  const auto narrow = HudLayout::Place(rows, {600, 1000});
  EXPECT_FLOAT_EQ(narrow[2].width, 600 - 2 * HudLayout::kEdge);
}

}  // namespace
}  // namespace game
