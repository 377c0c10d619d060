/*
 * Runs the pause menu: its open state, its buttons and the sound settings edited in it. HandleKeys
 * toggles it, Open loads the stored settings, Draw shows the menu and passes slider changes
 * straight to the mixer, and Close writes them to the store. UseSound should come before the first
 * Open, since without a mixer the menu only says that sound is off.
 */
#include "app/desktop/PauseOverlay.h"

#include <imgui.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/storage/KeyValueStore.h"

namespace app {

void PauseOverlay::UseSound(engine::AudioMixer* mixer,
                            std::shared_ptr<engine::KeyValueStore> store) {
  _mixer = mixer;
  _store = std::move(store);
}

void PauseOverlay::Open(engine::InputState& input) {
  _open = true;
  input.CancelPointers();
  // Loading on each opening starts the sliders from what is stored; without a store they keep the
  // values they had.
  if (_mixer && _store) _sound = game::SoundSettings::Load(*_store);
  _soundChanged = false;
  // The game stands still under the overlay; its music goes on, further away.
  if (_mixer) _mixer->SetMusicMuffled(true);
}

// The early return makes a repeated call harmless. Settings are written only if a slider or the
// checkbox changed, once per closing rather than on every step of a drag.
void PauseOverlay::Close() {
  if (!_open) return;
  _open = false;
  if (_mixer) _mixer->SetMusicMuffled(false);
  if (!_soundChanged || !_store) return;
  _soundChanged = false;
  // A failed write is only logged; the mixer keeps the new levels.
  if (auto stored = _sound.Store(*_store); !stored.Ok())
    engine::Log::Error("sound settings: cannot store them in {}: {}", _store->Describe(),
                       stored.ErrorMessage());
}

void PauseOverlay::DrawSound(float width) {
  if (!_mixer) {
    ImGui::TextUnformatted("Sound is off");
    return;
  }
  ImGui::PushItemWidth(width * 0.6f);
  bool changed = ImGui::SliderFloat("Master", &_sound.master, 0.0f, 1.0f, "%.2f");
  // The |= evaluates its right side every time, so each control is drawn; a short-circuiting ||
  // would drop the rest in a frame where one changed.
  changed |= ImGui::SliderFloat("Music", &_sound.music, 0.0f, 1.0f, "%.2f");
  changed |= ImGui::SliderFloat("Effects", &_sound.effects, 0.0f, 1.0f, "%.2f");
  changed |= ImGui::Checkbox("Mute", &_sound.muted);
  ImGui::PopItemWidth();
  if (!changed) return;
  _soundChanged = true;
  _sound.ApplyTo(*_mixer);
}

void PauseOverlay::HandleKeys(engine::InputState& input) {
  if (!input.KeyPressed(engine::Key::Escape) &&
      !input.GamepadButtonPressed(engine::GamepadButton::Start))
    return;
  if (_open)
    Close();
  else
    Open(input);
}

// Returns a choice only in the frame its button is clicked, and None while the menu is closed or
// waiting.
PauseOverlay::Choice PauseOverlay::Draw(ImFont* font, glm::vec2 displaySize) {
  if (!_open) return Choice::None;
  // A window over the whole screen: it dims the game and takes every press, so none reaches
  // the joystick or the buttons underneath.
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(displaySize.x, displaySize.y));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(8, 10, 16, 170));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("##pause", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  if (font) ImGui::PushFont(font);
  const float unit = std::clamp(std::min(displaySize.x, displaySize.y) / 720.0f, 0.5f, 2.0f);
  ImGui::SetWindowFontScale(unit * 0.75f);
  const ImVec2 button(280.0f * unit, 72.0f * unit);
  // Measured after the font and scale are set, since the size depends on both.
  const float titleWidth = ImGui::CalcTextSize("PAUSED").x;
  // At 1280 x 720 the unit is 1 and the button 72 high, so the title starts at 230.4, Resume at
  // 309.6, Quit at 396 and the sound controls at 482.4.
  const float top = displaySize.y * 0.5f - button.y * 1.8f;
  // The menu stands on an opaque card drawn under it once its height is known (channel 0),
  // so no label of the world shows through the title or the buttons.
  ImDrawList* drawList = ImGui::GetWindowDrawList();
  drawList->ChannelsSplit(2);
  drawList->ChannelsSetCurrent(1);
  ImGui::SetCursorPos(ImVec2((displaySize.x - titleWidth) * 0.5f, top));
  ImGui::TextUnformatted("PAUSED");
  Choice choice = Choice::None;
  ImGui::SetCursorPos(ImVec2((displaySize.x - button.x) * 0.5f, top + button.y * 1.1f));
  if (ImGui::Button("Resume", button)) choice = Choice::Resume;
  ImGui::SetCursorPos(ImVec2((displaySize.x - button.x) * 0.5f, top + button.y * 2.3f));
  if (ImGui::Button("Quit", button)) choice = Choice::Quit;
  ImGui::SetCursorPos(ImVec2((displaySize.x - button.x) * 0.5f, top + button.y * 3.5f));
  // Grouping makes the sound controls a single item, whose width the card reads just after
  // EndGroup; another item in between would change that result.
  ImGui::BeginGroup();
  DrawSound(button.x);
  ImGui::EndGroup();
  {
    const float pad = 28.0f * unit;
    const float width = std::max({button.x, titleWidth, ImGui::GetItemRectSize().x}) + 2.0f * pad;
    const ImVec2 min((displaySize.x - width) * 0.5f, top - pad);
    // The cursor is relative to the window and the draw list uses screen positions; they agree
    // because the window sits at the origin.
    const ImVec2 max(min.x + width, ImGui::GetCursorPosY() + pad * 0.5f);
    drawList->ChannelsSetCurrent(0);
    drawList->AddRectFilled(min, max, IM_COL32(24, 28, 40, 255), 24.0f * unit);
    // Merging puts channel 0 before channel 1, so the card lies beneath the text and must be done
    // before End.
    drawList->ChannelsMerge();
  }
  ImGui::SetWindowFontScale(1.0f);
  if (font) ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  // Quit closes the menu too, so the music is unmuffled and changed settings are stored either
  // way.
  if (choice != Choice::None) Close();
  return choice;
}

}  // namespace app
