#include "app/desktop/AdOverlay.h"

#include <imgui.h>

#include <algorithm>

#include "engine/services/Services.h"

namespace app {

bool AdOverlay::Draw(engine::World& world, ImFont* font, glm::vec2 displaySize) {
  if (!engine::Services::Of(world).AdNetwork().IsShowingFullScreen()) return false;
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(displaySize.x, displaySize.y));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(20, 18, 40, 255));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin(
      "##advertisement", nullptr,
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  if (font) ImGui::PushFont(font);
  const float unit = std::clamp(std::min(displaySize.x, displaySize.y) / 720.0f, 0.5f, 2.0f);
  constexpr const char* kTitle = "ADVERTISEMENT";
  constexpr const char* kNote = "your reward comes when the video ends";
  ImGui::SetWindowFontScale(unit);
  const ImVec2 title = ImGui::CalcTextSize(kTitle);
  ImGui::SetCursorPos(ImVec2((displaySize.x - title.x) * 0.5f, displaySize.y * 0.5f - title.y));
  ImGui::TextUnformatted(kTitle);
  ImGui::SetWindowFontScale(unit * 0.5f);
  const ImVec2 note = ImGui::CalcTextSize(kNote);
  ImGui::SetCursorPos(ImVec2((displaySize.x - note.x) * 0.5f, displaySize.y * 0.5f + note.y));
  ImGui::TextUnformatted(kNote);
  ImGui::SetWindowFontScale(1.0f);
  if (font) ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  return true;
}

}  // namespace app
