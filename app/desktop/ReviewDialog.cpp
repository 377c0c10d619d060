/*
 * Shows an in-game rating card and reports back through callbacks. RequestReviewFlow hands out a
 * token, LaunchReviewFlow takes it, opens the card and stores the caller's callback, and Close
 * later runs that callback once. Buttons, keys and the timer in Advance all end in Close. The
 * chosen stars live in _stars, shared by HandleKeys and Draw, and each launch resets them to zero.
 */
#include "app/desktop/ReviewDialog.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace app {

namespace {

constexpr const char* kTitle = "Enjoying Threadline?";
constexpr const char* kNote = "Tap a star to rate the game";

// A five-pointed star around `centre`, filled as a fan of triangles from the middle (the
// outline is not convex, so ImGui's convex fill would not do).
void DrawStar(ImDrawList* list, ImVec2 centre, float radius, ImU32 fill, ImU32 outline) {
  // Five outer tips and five inner notches, taken in turn.
  constexpr int kPoints = 10;
  constexpr float kPi = 3.14159265f;
  ImVec2 corners[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    const float r = i % 2 == 0 ? radius : radius * 0.45f;
    // Starts straight up, as screen y grows downward, and turns 36 degrees per corner: corner 0 is
    // the top tip at full radius, corner 1 a notch at 0.45 of it.
    const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    corners[i] = ImVec2(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
  }
  // Without the fill's anti-aliasing fringe, which would draw the seams between the fan's
  // triangles; the outline smooths the edge.
  const ImDrawListFlags flags = list->Flags;
  // The flags belong to the whole draw list, so they are saved before this and restored after the
  // fill.
  list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  // The modulo closes the fan: the last triangle joins corner 9 to corner 0.
  for (int i = 0; i < kPoints; ++i)
    list->AddTriangleFilled(centre, corners[i], corners[(i + 1) % kPoints], fill);
  list->Flags = flags;
  list->AddPolyline(corners, kPoints, outline, ImDrawFlags_Closed, std::max(1.0f, radius * 0.08f));
}

}  // namespace

// Answers at once: `done` runs before this returns, and nothing is shown yet.
void ReviewDialog::RequestReviewFlow(
    std::function<void(engine::ReviewErrorCode, std::shared_ptr<engine::ReviewToken>)> done) {
  engine::Log::Info("Review dialog: review flow requested");
  if (done)
    done(engine::ReviewErrorCode::NoError,
         std::make_shared<engine::ReviewToken>(engine::ReviewToken{kTokenId}));
}

void ReviewDialog::LaunchReviewFlow(std::shared_ptr<engine::ReviewToken> token,
                                    std::function<void(engine::ReviewErrorCode)> done) {
  // A refused launch calls its own `done` right away with ErrorLaunch and leaves a review already
  // on screen, with its stored callback, untouched.
  if (!token || _open) {
    engine::Log::Warn("Review dialog: {}",
                      _open ? "a review is on screen already" : "launch without a review token");
    if (done) done(engine::ReviewErrorCode::ErrorLaunch);
    return;
  }
  engine::Log::Info("Review dialog: shown");
  _open = true;
  _stars = 0;
  _openSeconds = 0.0f;
  _done = std::move(done);
}

// Counts real time from the launch, and only when closeByItselfAfter holds a value. With a limit
// of 2 and steps of 0.5 seconds, the fourth call closes the card.
void ReviewDialog::Advance(float realSeconds) {
  if (!_open || !closeByItselfAfter) return;
  _openSeconds += realSeconds;
  if (_openSeconds >= *closeByItselfAfter) Close("later (closed by itself: the bot plays)");
}

void ReviewDialog::ChooseStars(int stars) {
  // The clamp lets HandleKeys pass neighbours without checking: Left with no star chosen asks for
  // -1 and gets 1, and Right on the last star stays there.
  if (_open) _stars = std::clamp(stars, 1, kMaxStars);
}

void ReviewDialog::Rate() {
  // Without a chosen star this does nothing, so Enter cannot send an empty rating.
  if (_open && _stars > 0) Close(fmt::format("rated {} of {} stars", _stars, kMaxStars));
}

void ReviewDialog::Later() {
  if (_open) Close("later");
}

// Rating and putting off both report NoError, so the caller cannot tell them apart; the answer
// itself goes only to the log. _open is cleared before the callback runs, otherwise a launch made
// from inside it would be refused.
void ReviewDialog::Close(const std::string& answer) {
  _open = false;
  engine::Log::Info("Review dialog: {}", answer);
  // Taken first: the answer may start something that launches again.
  if (auto done = std::exchange(_done, {})) done(engine::ReviewErrorCode::NoError);
}

void ReviewDialog::HandleKeys(const engine::InputState& input) {
  if (!_open) return;
  using engine::GamepadButton;
  using engine::Key;
  // Leaving wins over any other key pressed in the same frame.
  if (input.KeyPressed(Key::Escape) || input.GamepadButtonPressed(GamepadButton::East)) {
    Later();
    return;
  }
  if (input.KeyPressed(Key::Left) || input.GamepadButtonPressed(GamepadButton::DPadLeft))
    ChooseStars(_stars - 1);
  if (input.KeyPressed(Key::Right) || input.GamepadButtonPressed(GamepadButton::DPadRight))
    ChooseStars(_stars + 1);
  // Checked after the arrows, so a star picked in this same frame is the one rated.
  if (input.KeyPressed(Key::Enter) || input.GamepadButtonPressed(GamepadButton::South)) Rate();
}

void ReviewDialog::Draw(ImFont* font, glm::vec2 displaySize) {
  if (!_open) return;
  // A window over the whole screen: it dims the game and takes every press.
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(displaySize.x, displaySize.y));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(8, 10, 16, 150));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin(
      "##review", nullptr,
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  if (font) ImGui::PushFont(font);
  // At 1920 by 1080 this is 1.5, which makes the card 840 by 495 with its corner at 540, 292.5.
  const float unit = std::clamp(std::min(displaySize.x, displaySize.y) / 720.0f, 0.5f, 2.0f);
  ImDrawList* list = ImGui::GetWindowDrawList();

  // The card.
  const ImVec2 card(560.0f * unit, 330.0f * unit);
  const ImVec2 corner((displaySize.x - card.x) * 0.5f, (displaySize.y - card.y) * 0.5f);
  list->AddRectFilled(corner, ImVec2(corner.x + card.x, corner.y + card.y),
                      IM_COL32(250, 247, 240, 255), 18.0f * unit);

  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(40, 36, 60, 255));
  // The scale has to be set before CalcTextSize, or the centring would use the wrong width.
  ImGui::SetWindowFontScale(unit * 0.7f);
  const ImVec2 title = ImGui::CalcTextSize(kTitle);
  ImGui::SetCursorPos(ImVec2((displaySize.x - title.x) * 0.5f, corner.y + 26.0f * unit));
  ImGui::TextUnformatted(kTitle);
  ImGui::SetWindowFontScale(unit * 0.4f);
  const ImVec2 note = ImGui::CalcTextSize(kNote);
  ImGui::SetCursorPos(ImVec2((displaySize.x - note.x) * 0.5f, corner.y + 90.0f * unit));
  ImGui::TextUnformatted(kNote);
  ImGui::PopStyleColor();

  // The stars: hovering shows what a tap would give.
  const float starSize = 64.0f * unit;
  const float gap = 14.0f * unit;
  // There is one gap fewer than there are stars.
  const float rowWidth = kMaxStars * starSize + (kMaxStars - 1) * gap;
  const float rowTop = corner.y + 130.0f * unit;
  int hovered = 0;
  int tapped = 0;
  // All stars are tested before any is drawn, since hovering a later star also changes how the
  // earlier ones are filled.
  for (int i = 1; i <= kMaxStars; ++i) {
    const float left =
        (displaySize.x - rowWidth) * 0.5f + static_cast<float>(i - 1) * (starSize + gap);
    ImGui::SetCursorPos(ImVec2(left, rowTop));
    // The buttons share the label "star", so the pushed number is what gives each its own ImGui
    // id.
    ImGui::PushID(i);
    if (ImGui::InvisibleButton("star", ImVec2(starSize, starSize))) tapped = i;
    if (ImGui::IsItemHovered()) hovered = i;
    ImGui::PopID();
  }
  // Applied before the drawing below, so a tap shows in the same frame.
  if (tapped > 0) ChooseStars(tapped);
  const int lit = hovered > 0 ? hovered : _stars;
  for (int i = 1; i <= kMaxStars; ++i) {
    const float left =
        (displaySize.x - rowWidth) * 0.5f + static_cast<float>(i - 1) * (starSize + gap);
    // Slightly below the middle, because the top tip reaches a full radius up while the lowest
    // tips reach only about 0.81 of it down.
    const ImVec2 centre(left + starSize * 0.5f, rowTop + starSize * 0.52f);
    const bool on = i <= lit;
    // Stars that a tap would add are paler. With 2 chosen and the fourth hovered, stars 1 and 2
    // are strong and 3 and 4 pale; with 3 chosen and the first hovered, only star 1 is lit.
    const ImU32 fill = on ? (hovered > 0 && i > _stars ? IM_COL32(255, 214, 110, 255)
                                                       : IM_COL32(255, 190, 30, 255))
                          : IM_COL32(226, 222, 214, 255);
    DrawStar(list, centre, starSize * 0.5f, fill,
             on ? IM_COL32(200, 130, 0, 255) : IM_COL32(170, 164, 154, 255));
  }

  // Rate (once a star is chosen) and Later.
  ImGui::SetWindowFontScale(unit * 0.5f);
  const ImVec2 button(200.0f * unit, 58.0f * unit);
  // Measured up from the card's bottom edge: at unit 1 the buttons start 244 pixels below its top.
  const float buttonsTop = corner.y + card.y - button.y - 28.0f * unit;
  ImGui::SetCursorPos(ImVec2(displaySize.x * 0.5f - button.x - 10.0f * unit, buttonsTop));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12.0f * unit);
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(236, 146, 28, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(248, 166, 48, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(214, 126, 16, 255));
  // A tap handled above already counts here, so Rate becomes usable in that same frame.
  ImGui::BeginDisabled(_stars == 0);
  const bool rate = ImGui::Button("Rate", button);
  ImGui::EndDisabled();
  ImGui::PopStyleColor(3);
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(126, 122, 138, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(146, 142, 158, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(106, 102, 118, 255));
  ImGui::SetCursorPos(ImVec2(displaySize.x * 0.5f + 10.0f * unit, buttonsTop));
  const bool later = ImGui::Button("Later", button);
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar();
  ImGui::SetWindowFontScale(1.0f);
  if (font) ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  // Acted on only after every ImGui push and Begin has been matched, because closing runs the
  // caller's callback, which may do anything, including launching again.
  if (rate) Rate();
  if (later) Later();
}

}  // namespace app
