#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"
#include "game/prefabs/PanelsPrefab.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The banner's place is a slim strip across the whole bottom of any window shape, and it
// catches no press of its own (the joystick may start there).
TEST(PanelsPrefabTest, TheBannerPanelIsASlimStripAlongTheBottom) {
  for (const glm::vec2 screen : {glm::vec2(1280.0f, 720.0f), glm::vec2(720.0f, 1280.0f)}) {
    SCOPED_TRACE(screen.x);
    engine::World world;
    engine::FrameLoop loop{world};
    UIManager* ui = PanelsPrefab::Build();
    engine::GameObject* banner = ui->bannerPanel.Get();
    ASSERT_NE(banner, nullptr);
    loop.RunFrames(1, 1.0f / 60.0f);
    const auto entries = engine::UiTree::Collect(screen);
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& e) { return e.object.Get() == banner; });
    ASSERT_NE(entry, entries.end()) << "the strip is on screen";
    EXPECT_FLOAT_EQ(entry->screenRect.x, 0.0f);
    EXPECT_FLOAT_EQ(entry->screenRect.y, 0.0f);
    EXPECT_FLOAT_EQ(entry->screenRect.width, screen.x);
    EXPECT_GT(entry->screenRect.height, 0.04f * screen.y);
    EXPECT_LT(entry->screenRect.height, 0.12f * screen.y);
    const auto* picture = banner->GetComponent<engine::Image>();
    EXPECT_TRUE(!picture || !picture->raycastTarget);
  }
}

}  // namespace
}  // namespace game
