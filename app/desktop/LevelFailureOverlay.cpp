/*
 * Covers the screen with a failure message and a Quit button, drawn in ImGui's immediate mode. It
 * keeps no state: QuitPressed reads keys and pad buttons, Draw reports the mouse click, and the
 * caller must check both and do the quitting itself.
 */
#include "app/desktop/LevelFailureOverlay.h"

#include <imgui.h>

#include <algorithm>

#include "engine/input/InputState.h"

namespace app {

bool LevelFailureOverlay::QuitPressed(const engine::InputState& input) {
  using engine::GamepadButton;
  using engine::Key;
  return input.KeyPressed(Key::Escape) || input.KeyPressed(Key::Enter) ||
         input.GamepadButtonPressed(GamepadButton::South) ||
         input.GamepadButtonPressed(GamepadButton::East);
}

bool LevelFailureOverlay::Draw(ImFont* font, glm::vec2 displaySize, const std::string& message) {
  // Over the whole screen, so no press reaches the joystick or the HUD underneath.
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(displaySize.x, displaySize.y));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(8, 10, 16, 220));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin(
      "##levelFailure", nullptr,
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  if (font) ImGui::PushFont(font);
  // The shorter side sets the scale: 1920 x 1080 gives 1.5, and a side under 360 stays at 0.5.
  const float unit = std::clamp(std::min(displaySize.x, displaySize.y) / 720.0f, 0.5f, 2.0f);
  const float margin = displaySize.x * 0.1f;
  ImGui::SetWindowFontScale(unit * 0.7f);
  ImGui::SetCursorPos(ImVec2(margin, displaySize.y * 0.3f));
  ImGui::TextUnformatted("THIS LEVEL CANNOT BE PLAYED");
  ImGui::SetWindowFontScale(unit * 0.4f);
  // Each new line starts at the window's own padding, so the margin is set again for the message.
  ImGui::SetCursorPosX(margin);
  ImGui::PushTextWrapPos(displaySize.x - margin);
  ImGui::TextUnformatted(message.c_str());
  ImGui::PopTextWrapPos();
  ImGui::SetWindowFontScale(unit * 0.7f);
  const ImVec2 button(280.0f * unit, 72.0f * unit);
  ImGui::SetCursorPos(ImVec2((displaySize.x - button.x) * 0.5f, displaySize.y * 0.7f));
  const bool quit = ImGui::Button("Quit", button);
  // The scale and the font are put back before End, and each push needs its pop, or later windows
  // would inherit the style.
  ImGui::SetWindowFontScale(1.0f);
  if (font) ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  return quit;
}

}  // namespace app
