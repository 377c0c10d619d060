// Sections: keys — the card (background, the little scene, texts, countdown, close button,
// the "lose the reward?" question) — the banner strip.
#include "app/desktop/AdOverlay.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/services/Services.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

using Kind = engine::AdPresentation::Kind;

constexpr ImU32 kSky = IM_COL32(34, 38, 62, 255);
constexpr ImU32 kDeep = IM_COL32(18, 20, 36, 255);
constexpr ImU32 kOrange = IM_COL32(242, 140, 38, 255);
constexpr ImU32 kYarn = IM_COL32(228, 72, 96, 255);
constexpr ImU32 kYarnDark = IM_COL32(170, 44, 70, 255);
constexpr ImU32 kWood = IM_COL32(196, 150, 96, 255);
constexpr ImU32 kShirt = IM_COL32(72, 170, 230, 255);
constexpr ImU32 kShirtDark = IM_COL32(44, 120, 180, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kSoft = IM_COL32(204, 216, 242, 255);
// Draw also knows the "Keep watching" button by this colour, so the other choice must never share
// it.
constexpr ImU32 kGreen = IM_COL32(64, 180, 90, 255);

ImVec2 operator+(ImVec2 a, ImVec2 b) {
  return {a.x + b.x, a.y + b.y};
}
ImVec2 operator*(ImVec2 a, float s) {
  return {a.x * s, a.y * s};
}

// Screen y grows downwards, so a positive angle turns clockwise to the eye: (1, 0) turned by a
// quarter becomes (0, 1), straight down.
ImVec2 Rotated(ImVec2 p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

void CenteredText(ImDrawList* list, ImFont* font, float size, ImVec2 center, ImU32 color,
                  const std::string& text) {
  // The huge width limit and zero wrap width keep long text from wrapping, so the extent matches
  // what AddText draws.
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
  list->AddText(font, size, ImVec2(center.x - extent.x * 0.5f, center.y - extent.y * 0.5f), color,
                text.c_str());
}

// A point on the cubic curve, from a at t = 0 to d at t = 1. At t = 0.5 the weights are 0.125,
// 0.375, 0.375 and 0.125, which add up to 1.
ImVec2 Bezier(ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 d, float t) {
  const float u = 1.0f - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// A spool seen from the front, turning: wooden flanges, the yarn wound between them, and
// a stripe on the yarn that runs round so the turning shows.
void Spool(ImDrawList* list, ImVec2 c, float r, float time) {
  const float flangeW = r * 1.5f, flangeH = r * 0.22f, coreW = r * 1.15f, coreH = r * 1.5f;
  list->AddRectFilled(ImVec2(c.x - coreW * 0.5f, c.y - coreH * 0.5f),
                      ImVec2(c.x + coreW * 0.5f, c.y + coreH * 0.5f), kYarn, r * 0.1f);
  for (int i = 0; i < 6; ++i) {
    // Wound threads: slanted lines that drift downwards as the spool turns.
    const float phase = std::fmod(time * 0.9f + static_cast<float>(i) / 6.0f, 1.0f);
    // Phases lie a sixth apart and wrap from 1 to 0, so a thread leaving the bottom comes back at
    // the top. At time 0 the thread i = 3 has phase 0.5 and starts at c.y.
    const float y = c.y - coreH * 0.5f + coreH * phase;
    list->AddLine(ImVec2(c.x - coreW * 0.5f, y), ImVec2(c.x + coreW * 0.5f, y - r * 0.12f),
                  kYarnDark, std::max(1.5f, r * 0.05f));
  }
  // The flanges come last: a thread at the top rises 0.12 r beyond the yarn at its right end, and
  // the 0.22 r high flange covers it.
  for (float side : {-1.0f, 1.0f}) {
    const float y = c.y + side * (coreH * 0.5f + flangeH * 0.5f);
    list->AddRectFilled(ImVec2(c.x - flangeW * 0.5f, y - flangeH * 0.5f),
                        ImVec2(c.x + flangeW * 0.5f, y + flangeH * 0.5f), kWood, flangeH * 0.4f);
  }
}

// A T-shirt hanging from a hook, swinging about it.
void Shirt(ImDrawList* list, ImVec2 hook, float size, float angle) {
  // Maps shirt units to the screen: the hook is (0, 0), y runs down, and 1 is size pixels. Turning
  // every point about the hook makes the whole shirt swing as one piece.
  auto at = [&](float x, float y) { return hook + Rotated(ImVec2(x, y) * size, angle); };
  list->AddLine(at(0.0f, 0.0f), at(0.0f, 0.18f), kSoft, std::max(1.5f, size * 0.03f));
  // Body and sleeves as convex pieces (a T-shirt is not convex as a whole).
  list->AddQuadFilled(at(-0.42f, 0.3f), at(0.42f, 0.3f), at(0.42f, 1.2f), at(-0.42f, 1.2f), kShirt);
  list->AddQuadFilled(at(-0.42f, 0.3f), at(-0.78f, 0.55f), at(-0.62f, 0.78f), at(-0.42f, 0.62f),
                      kShirtDark);
  list->AddQuadFilled(at(0.42f, 0.3f), at(0.42f, 0.62f), at(0.62f, 0.78f), at(0.78f, 0.55f),
                      kShirtDark);
  list->AddTriangleFilled(at(-0.2f, 0.22f), at(0.2f, 0.22f), at(0.0f, 0.42f), kSky);  // the neck
  list->AddLine(at(-0.42f, 0.3f), at(-0.2f, 0.22f), kShirt, std::max(2.0f, size * 0.06f));
  list->AddLine(at(0.2f, 0.22f), at(0.42f, 0.3f), kShirt, std::max(2.0f, size * 0.06f));
}

}  // namespace

// --- keys ---

bool AdOverlay::Covers(engine::World& world) {
  return engine::Services::Of(world).AdNetwork().IsShowingFullScreen();
}

// Shared by keys and mouse. With a reward still to lose, the first call only raises the question
// and returns false; a second call while it is up closes the ad. An interstitial, or a video whose
// reward is earned, closes at the first call.
bool AdOverlay::CloseOrAsk(engine::AdMediation& ads) {
  const engine::AdPresentation p = ads.Presentation();
  if (!p.closable) return false;
  if (p.kind == Kind::Rewarded && !p.rewardEarned && !_askingToLeave) {
    _askingToLeave = true;
    return false;
  }
  _askingToLeave = false;
  ads.Close();
  return !ads.IsShowingFullScreen();
}

bool AdOverlay::HandleKeys(engine::World& world, engine::InputState& input) {
  engine::AdMediation& ads = engine::Services::Of(world).AdNetwork();
  // With no ad up the question has no meaning, and a left-over flag would make the next rewarded
  // video close at the first press.
  if (!ads.IsShowingFullScreen()) {
    _askingToLeave = false;
    return false;
  }
  // The video ran to its end while the question was up: nothing is lost by closing now.
  if (ads.Presentation().rewardEarned) _askingToLeave = false;
  using Button = engine::GamepadButton;
  const bool back =
      input.KeyPressed(engine::Key::Escape) || input.GamepadButtonPressed(Button::East);
  const bool accept = input.KeyPressed(engine::Key::Enter) ||
                      input.KeyPressed(engine::Key::Space) ||
                      input.GamepadButtonPressed(Button::South);
  if (_askingToLeave) {
    // If both kinds of key fall in one frame, this clears the flag first, and CloseOrAsk then
    // raises the question again instead of closing, so the reward is not lost by accident.
    if (accept) _askingToLeave = false;  // keep watching
    if (back) return CloseOrAsk(ads);
    return false;
  }
  if (back || accept) return CloseOrAsk(ads);
  return false;
}

// --- the card ---

bool AdOverlay::Draw(engine::World& world, ImFont* font, glm::vec2 displaySize) {
  engine::AdMediation& ads = engine::Services::Of(world).AdNetwork();
  // A copy taken for the whole frame: after a close further down, the rest of the card still draws
  // from it, and the next Draw finds the change.
  const engine::AdPresentation p = ads.Presentation();
  if (p.kind == Kind::None) {
    if (_shown) engine::Log::Info("advertisement card closed");
    _shown = _askingToLeave = false;
    return false;
  }
  if (!_shown)
    engine::Log::Info("advertisement card up: {} of {:.0f} s by {}",
                      p.kind == Kind::Rewarded ? "rewarded video" : "interstitial", p.secondsTotal,
                      p.networkName);
  _shown = true;
  // The video ran to its end while the question was up: nothing is lost by closing now.
  if (p.rewardEarned) _askingToLeave = false;
  // With the window at the origin, SetCursorPos (window coordinates) and the draw list (screen
  // coordinates) use the same numbers, so each button's click area lies exactly under its picture.
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(displaySize.x, displaySize.y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::Begin("##advertisement", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground);
  ImFont* f = font ? font : ImGui::GetFont();
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float w = displaySize.x, h = displaySize.y;
  // This is 1 when the shorter side is 720 pixels; 1920x1080 gives 1.5. The clamp holds very small
  // windows at 0.4 and very large ones at 3.
  const float unit = std::clamp(std::min(w, h) / 720.0f, 0.4f, 3.0f);
  // ImGui's clock keeps running while the world is held, so the card goes on moving.
  const float time = static_cast<float>(ImGui::GetTime());
  const bool rewarded = p.kind == Kind::Rewarded;

  // Background: the game's night-blue, a little lighter at the top.
  list->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(w, h), kSky, kSky, kDeep, kDeep);

  // Top left: what this is, said plainly.
  const ImVec2 badge(24.0f * unit, 24.0f * unit);
  const float badgeText = 22.0f * unit;
  list->AddRectFilled(badge, badge + ImVec2(54.0f, 34.0f) * unit, kOrange, 8.0f * unit);
  CenteredText(list, f, badgeText, badge + ImVec2(27.0f, 17.0f) * unit, kWhite, "AD");
  list->AddText(
      f, badgeText, badge + ImVec2(70.0f, 5.0f) * unit, kSoft,
      rewarded ? "Rewarded video (simulated advertisement)" : "Advertisement (simulated)");

  // The little scene: the spool turns, its yarn runs to a swinging T-shirt.
  const ImVec2 spool(w * 0.34f, h * 0.45f);
  const float r = 80.0f * unit;
  const ImVec2 hook(w * 0.64f, h * 0.45f - 1.1f * r);
  const float swing = 0.18f * std::sin(time * 2.2f);
  Spool(list, spool, r, time);
  // The right edge of the yarn: Spool draws it 1.15 r wide, so half is 0.575 r.
  const ImVec2 from = spool + ImVec2(0.58f * r, -0.2f * r);
  // A point on the left sleeve in shirt units. The size 1.6 r and the angle must match the Shirt
  // call below, or the yarn's end comes off the sleeve as it swings.
  const ImVec2 to = hook + Rotated(ImVec2(-0.6f, 0.62f) * (1.6f * r), swing);
  const ImVec2 c1 = from + ImVec2(0.8f * r, -1.2f * r), c2 = to + ImVec2(-0.8f * r, 1.0f * r);
  list->AddBezierCubic(from, c1, c2, to, kYarn, std::max(2.0f, 4.0f * unit));
  for (int i = 0; i < 5; ++i) {
    // Five beads, a fifth of the curve's parameter apart, each taking about 2.2 seconds from spool
    // to sleeve before it starts over. They use the same four points as the curve above, so they
    // stay on it.
    const float t = std::fmod(time * 0.45f + static_cast<float>(i) / 5.0f, 1.0f);
    list->AddCircleFilled(Bezier(from, c1, c2, to, t), 5.0f * unit, kWhite);
  }
  // Drawn after the yarn, so the sleeve covers its end.
  Shirt(list, hook, 1.6f * r, swing);

  // The sponsor and a line of its own.
  CenteredText(list, f, 40.0f * unit, ImVec2(w * 0.5f, h * 0.71f), kWhite,
               "Sponsored by " +
                   (p.networkName.empty() ? std::string("a simulated network") : p.networkName));
  CenteredText(list, f, 24.0f * unit, ImVec2(w * 0.5f, h * 0.71f + 46.0f * unit), kSoft,
               "Softer yarn. Faster seams. Happier mannequins.");

  // The countdown: words and a bar that fills.
  std::string line;
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
  const int seconds = static_cast<int>(std::ceil(p.secondsLeft));
  // A rewarded video may be closable well before its reward is earned, so its line follows
  // rewardEarned and not closable.
  if (rewarded)
    line = p.rewardEarned ? "Reward earned! Close to collect it"
                          : fmt::format("Reward in {}", seconds);
  else
    line = p.closable ? "You may close the ad now" : fmt::format("Ad · {}", seconds);
  CenteredText(list, f, 30.0f * unit, ImVec2(w * 0.5f, h * 0.86f), p.rewardEarned ? kGreen : kWhite,
               line);
  // The share already played: 12 of 30 seconds left gives 0.6. A total of zero counts as finished,
  // which avoids the division.
  const float done =
      p.secondsTotal > 0.0f ? std::clamp(1.0f - p.secondsLeft / p.secondsTotal, 0.0f, 1.0f) : 1.0f;
  const ImVec2 barMin(w * 0.2f, h * 0.91f), barMax(w * 0.8f, h * 0.91f + 10.0f * unit);
  list->AddRectFilled(barMin, barMax, IM_COL32(255, 255, 255, 40), 5.0f * unit);
  list->AddRectFilled(barMin, ImVec2(barMin.x + (barMax.x - barMin.x) * done, barMax.y),
                      rewarded ? kGreen : kOrange, 5.0f * unit);

  // The close button, top right, when the network allows it (a rewarded video: always, with
  // a warning before its end).
  if (p.closable) {
    const float size = 56.0f * unit;
    const ImVec2 at(w - size - 20.0f * unit, 20.0f * unit);
    ImGui::SetCursorPos(at);
    // The button must stay first in the condition so that it is submitted even while the question
    // is up. Its click is ignored then, since another CloseOrAsk call would count as the answer
    // and close the ad.
    if (ImGui::InvisibleButton("##close-ad", ImVec2(size, size)) && !_askingToLeave)
      CloseOrAsk(ads);
    const bool hovered = ImGui::IsItemHovered();
    const ImVec2 c = at + ImVec2(size, size) * 0.5f;
    list->AddCircleFilled(c, size * 0.5f,
                          hovered ? IM_COL32(255, 255, 255, 90) : IM_COL32(255, 255, 255, 50));
    const float k = size * 0.2f, thick = std::max(2.0f, 4.0f * unit);
    list->AddLine(c + ImVec2(-k, -k), c + ImVec2(k, k), kWhite, thick);
    list->AddLine(c + ImVec2(-k, k), c + ImVec2(k, -k), kWhite, thick);
  }

  // Before a rewarded video's end, closing costs the reward: ask first.
  if (_askingToLeave) {
    list->AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(0, 0, 0, 150));
    const ImVec2 box(560.0f * unit, 230.0f * unit);
    const ImVec2 min((w - box.x) * 0.5f, (h - box.y) * 0.5f);
    list->AddRectFilled(min, min + box, kSky, 18.0f * unit);
    CenteredText(list, f, 30.0f * unit, min + ImVec2(box.x * 0.5f, 50.0f * unit), kWhite,
                 "Close the video now?");
    CenteredText(list, f, 22.0f * unit, min + ImVec2(box.x * 0.5f, 92.0f * unit), kSoft,
                 "You will lose the reward.");
    const ImVec2 button(230.0f * unit, 60.0f * unit);
    const float y = min.y + box.y - button.y - 24.0f * unit;
    struct Choice {
      const char* id;
      const char* label;
      float x;
      ImU32 color;
    };
    const Choice choices[] = {{"##keep-watching", "Keep watching", min.x + 24.0f * unit, kGreen},
                              {"##leave-ad", "Close", min.x + box.x - button.x - 24.0f * unit,
                               IM_COL32(120, 124, 150, 255)}};
    for (const Choice& choice : choices) {
      ImGui::SetCursorPos(ImVec2(choice.x, y));
      const bool clicked = ImGui::InvisibleButton(choice.id, button);
      const ImVec2 bmin(choice.x, y);
      list->AddRectFilled(bmin, bmin + button, choice.color, 12.0f * unit);
      CenteredText(list, f, 24.0f * unit, bmin + button * 0.5f, kWhite, choice.label);
      if (!clicked) continue;
      // Keeps the ad. The other choice calls CloseOrAsk with the question still up, which makes it
      // close for good.
      if (choice.color == kGreen)
        _askingToLeave = false;
      else
        CloseOrAsk(ads);
    }
  }

  ImGui::End();
  ImGui::PopStyleVar(2);
  return true;
}

// --- the banner strip ---

void AdOverlay::DrawBanner(engine::World& world, const std::vector<engine::UiTree::Entry>& entries,
                           ImFont* font, glm::vec2 drawable, float framebufferScale) {
  const engine::AdPresentation p = engine::Services::Of(world).AdNetwork().Presentation();
  const game::UIManager* ui = game::UIManager::Instance();
  if (!p.bannerShown || !ui) return;
  const engine::GameObject* panel = ui->bannerPanel.Get();
  if (!panel) return;
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [panel](const auto& e) { return e.object.Get() == panel; });
  if (entry == entries.end()) return;  // switched off, or not under a shown canvas
  const float scale = framebufferScale > 0.0f ? framebufferScale : 1.0f;
  const engine::Rect& rect = entry->screenRect;
  // UI rectangles count y from the bottom in drawable pixels, ImGui from the top in scaled ones.
  // With a drawable 1440 high, a scale of 2 and a panel at y 0 of height 120, min.y is 660 and
  // max.y 720.
  const ImVec2 min(rect.x / scale, (drawable.y - rect.y - rect.height) / scale);
  const ImVec2 max((rect.x + rect.width) / scale, (drawable.y - rect.y) / scale);
  const float h = max.y - min.y;
  if (h <= 0.0f) return;
  ImFont* f = font ? font : ImGui::GetFont();
  // The background list lies behind all ImGui windows, so the debug panel and the full-screen card
  // stay on top of the strip.
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  list->AddRectFilledMultiColor(min, max, kSky, kSky, kDeep, kDeep);
  list->AddLine(min, ImVec2(max.x, min.y), kOrange, std::max(1.0f, h * 0.04f));
  const float text = h * 0.42f;
  const ImVec2 badge(min.x + h * 0.3f, min.y + h * 0.22f);
  list->AddRectFilled(badge, badge + ImVec2(h * 0.8f, h * 0.56f), kOrange, h * 0.12f);
  CenteredText(list, f, text * 0.8f, badge + ImVec2(h * 0.4f, h * 0.28f), kWhite, "AD");
  // A small spool that turns, so the strip reads as alive, then the sponsor.
  const float t = static_cast<float>(ImGui::GetTime());
  const ImVec2 spool(badge.x + h * 1.4f, min.y + h * 0.5f);
  list->AddCircleFilled(spool, h * 0.28f, kYarn);
  list->AddLine(spool, spool + Rotated(ImVec2(h * 0.26f, 0.0f), t * 3.0f), kYarnDark,
                std::max(1.0f, h * 0.06f));
  const std::string words =
      "Sponsored by " +
      (p.networkName.empty() ? std::string("a simulated network") : p.networkName) +
      " · simulated banner";
  // AddText wants the top left corner, so half the height left over centres the line.
  list->AddText(f, text, ImVec2(spool.x + h * 0.5f, min.y + (h - text) * 0.5f), kSoft,
                words.c_str());
}

}  // namespace app
