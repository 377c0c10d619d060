#include "app/desktop/DebugOptionsWindow.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"

namespace app {

namespace {

constexpr const char* kConfirmPopup = "Are you sure?";
// The game's font is large (the HUD's); the window's text is a small part of it.
constexpr float kFontScale = 0.4f;
// The width of a row of buttons (at 720 pixels of screen height).
constexpr float kRowWidth = 400.0f;

}  // namespace

void DebugOptionsWindow::Run(const engine::DebugOption& option) {
  // What the option logs is what it did: the last line is shown under the buttons.
  engine::LogCapture capture;
  option.invoke();
  const std::vector<std::string> lines = capture.Texts();
  _lastResult = lines.empty() ? option.name + " done" : lines.back();
}

bool DebugOptionsWindow::Draw(engine::World& world, ImFont* font, glm::vec2 displaySize) {
  engine::Services& services = engine::Services::Of(world);
  const engine::DebugPanel& panel = services.Debug();
  // A full-screen advertisement owns the screen and the input; the panel waits behind it.
  if (!_visible || !panel.requested || panel.Containers().empty() ||
      services.AdNetwork().IsShowingFullScreen())
    return false;

  const float unit = std::clamp(std::min(displaySize.x, displaySize.y) / 720.0f, 0.75f, 2.0f);
  ImGui::SetNextWindowPos(ImVec2(16.0f * unit, displaySize.y * 0.18f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.88f);
  if (font) ImGui::PushFont(font);
  // The window fits its contents; the buttons flow in rows of a fixed width, so a line more
  // (the last result) never moves them under the pointer.
  const bool open =
      ImGui::Begin("Debug panel (F1)", nullptr,
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::SetWindowFontScale(kFontScale * unit);
  const float rowWidth = kRowWidth * unit;
  if (open) {
    ImGui::Text("Game speed x%.2g", static_cast<double>(engine::Time::TimeScale()));
    // Copies: an option may register or remove a container while the list is walked.
    const auto containers = panel.Containers();
    for (const auto& container : containers) {
      ImGui::Separator();
      ImGui::TextUnformatted(container->Title().c_str());
      ImGui::PushID(container.get());
      const float right = ImGui::GetCursorScreenPos().x + rowWidth;
      bool first = true;
      for (const engine::DebugOption& option : container->Options()) {
        const float width =
            ImGui::CalcTextSize(option.name.c_str()).x + ImGui::GetStyle().FramePadding.x * 2.0f;
        if (!first && ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width < right)
          ImGui::SameLine();
        first = false;
        if (ImGui::Button(option.name.c_str())) {
          if (option.needsConfirmation) {
            _confirming = option;
            ImGui::OpenPopup(kConfirmPopup);
          } else {
            Run(option);
          }
        }
      }
      for (const engine::DebugToggle& toggle : container->Toggles()) {
        bool value = toggle.get();
        if (ImGui::Checkbox(toggle.name.c_str(), &value)) toggle.set(value);
      }
      if (ImGui::BeginPopupModal(
              kConfirmPopup, nullptr,
              ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar)) {
        // A pop-up's text scales with its parent window's: no scale of its own.
        ImGui::Text("%s cannot be undone.", _confirming ? _confirming->name.c_str() : "This");
        if (ImGui::Button("Yes")) {
          if (_confirming) Run(*_confirming);
          _confirming.reset();
          ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) {
          _confirming.reset();
          ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
      }
      ImGui::PopID();
    }
    if (!_lastResult.empty()) {
      ImGui::Separator();
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + rowWidth);
      ImGui::TextWrapped("%s", _lastResult.c_str());
      ImGui::PopTextWrapPos();
    }
  }
  ImGui::End();
  if (font) ImGui::PopFont();
  return true;
}

}  // namespace app
