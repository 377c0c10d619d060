#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/HapticOnOffButton.h"
#include "support/BootedGame.h"

namespace game {
namespace {

// The switch shows the setting as it is: haptics on shows the "on" picture.
TEST(HapticOnOffButton, ShowsTheSavedSettingFromItsFirstAppearanceAndFlipsTheSavedSwitch) {
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved);
    testsupport::BootedGame scene;
    scene.saves->SetHaptic(saved);
    engine::GameObject* go = engine::GameObject::Create("Haptics");
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* toggle = go->AddComponent<HapticOnOffButton>();
    toggle->hapticButton = button;
    go->SetActive(true);  // before any frame draws it
    EXPECT_EQ(image->sprite, saved ? "haptics_on" : "haptics_off");

    scene.Run(1);
    button->Press();
    EXPECT_EQ(scene.saves->state.isHapticOn, !saved);
    EXPECT_EQ(image->sprite, saved ? "haptics_off" : "haptics_on");
    button->Press();
    EXPECT_EQ(scene.saves->state.isHapticOn, saved);

    // Switched off, it no longer listens.
    go->SetActive(false);
    button->Press();
    EXPECT_EQ(scene.saves->state.isHapticOn, saved);
  }
}

TEST(HapticOnOffButton, AFreshSaveHasHapticsOn) {
  testsupport::BootedGame scene;
  EXPECT_TRUE(scene.saves->state.isHapticOn);
}

}  // namespace
}  // namespace game
