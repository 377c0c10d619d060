#include "app/desktop/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "app/desktop/UiIcons.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

ImU32 ToColor(glm::vec4 c, float alpha = 1.0f) {
  // GetColorU32 also multiplies in the alpha of the current ImGui style.
  return ImGui::GetColorU32(ImVec4(c.x, c.y, c.z, glm::clamp(c.w * alpha, 0.0f, 1.0f)));
}

// A button that does not react (its own switch, or a group above it) is drawn washed out
// and grey, pictures and texts on it too, so the player sees at a glance that it cannot be
// pressed: whatever an element added to the draw list is greyed when it goes out of scope.
class GreyOut {
 public:
  // Remembers where the vertex buffer ends now, so only what is added during this object's life is
  // changed. It must therefore be made before the element draws anything.
  GreyOut(ImDrawList* list, bool active)
      : _list(list), _first(list->VtxBuffer.Size), _active(active) {}
  GreyOut(const GreyOut&) = delete;
  GreyOut& operator=(const GreyOut&) = delete;
  ~GreyOut() {
    if (!_active) return;
    for (int i = _first; i < _list->VtxBuffer.Size; ++i) {
      ImU32& col = _list->VtxBuffer[i].col;
      const float r = ((col >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f;
      const float g = ((col >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f;
      const float b = ((col >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f;
      const float a = ((col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
      // Brightness squeezed into 0.35 to 0.75: black becomes 0.35 and white 0.75. Dark and light
      // parts stay distinguishable but lose their colour.
      const float muted = 0.35f + (0.3f * r + 0.59f * g + 0.11f * b) * 0.4f;
      col = ImGui::GetColorU32(ImVec4(muted, muted, muted, a * 0.75f));
    }
  }

 private:
  ImDrawList* _list;
  int _first;
  bool _active;
};

// Texts and pictures below a button are found through their parents. An element with no button
// around it keeps its colours even when its group does not react.
bool UnderDisabledButton(engine::GameObject& go, const engine::UiTree::Entry& e) {
  const engine::Button* button = go.GetComponentInParent<engine::Button>();
  return button && (!button->interactable || !e.interactable);
}

// Text this small in real pixels stops being readable; it is drawn at least this large.
constexpr float kMinTextPixels = 13.0f;

// Text with a dark rim, readable over any background. Four diagonal copies make the rim (a
// glyph moved diagonally also reaches out sideways and up and down): every glyph pixel is
// shaded once per copy, and a CPU rasteriser feels each of them.
void OutlinedText(ImDrawList* list, ImFont* font, float size, ImVec2 pos, ImU32 color,
                  ImU32 outline, const char* text, float rim) {
  if (outline & IM_COL32_A_MASK) {
    for (int dy = -1; dy <= 1; dy += 2)
      for (int dx = -1; dx <= 1; dx += 2)
        list->AddText(font, size, ImVec2(pos.x + dx * rim, pos.y + dy * rim), outline, text);
  }
  list->AddText(font, size, pos, color, text);
}

}  // namespace

void UiDrawer::Begin(ImFont* font, glm::vec2 drawable, float framebufferScale) {
  _font = font ? font : ImGui::GetFont();
  _drawable = drawable;
  // Guards the divisions by _scale that follow in the other methods.
  _scale = framebufferScale > 0.0f ? framebufferScale : 1.0f;
}

glm::vec2 UiDrawer::ToImGui(glm::vec2 ui) const {
  // With a drawable 1800 pixels high and a scale of 2, the point (200, 1700) becomes (100, 50).
  return {ui.x / _scale, (_drawable.y - ui.y) / _scale};
}

void UiDrawer::DrawElements(const std::vector<engine::UiTree::Entry>& entries) {
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  for (const auto& e : entries) {
    engine::GameObject* go = e.object.Get();
    if (!go) continue;  // destroyed since the list was laid out
    if (e.alpha <= 0.0f || e.screenRect.width <= 0.0f || e.screenRect.height <= 0.0f) continue;
    glm::vec2 topLeft = ToImGui({e.screenRect.x, e.screenRect.y + e.screenRect.height});
    glm::vec2 bottomRight = ToImGui({e.screenRect.x + e.screenRect.width, e.screenRect.y});
    ImVec2 a(topLeft.x, topLeft.y), b(bottomRight.x, bottomRight.y);

    const GreyOut greyOut(list, UnderDisabledButton(*go, e));
    if (auto* image = go->GetComponent<engine::Image>(); image && image->Enabled()) {
      const glm::vec4 tint = image->color;
      if (!image->sprite.empty()) {
        // A picture: drawn in its own colours, multiplied by the image's colour.
        UiIcons::Draw(list, _font, image->sprite, a, b,
                      ImVec4(tint.x, tint.y, tint.z, glm::clamp(tint.w * e.alpha, 0.0f, 1.0f)));
      } else {
        ImU32 color = ToColor(tint, e.alpha);
        float rounding = image->cornerRadius * e.pixelScale / _scale;
        float fill = glm::clamp(image->fillAmount, 0.0f, 1.0f);
        switch (image->fillMethod) {
          case engine::Image::FillMethod::None:
            list->AddRectFilled(a, b, color, rounding);
            break;
          case engine::Image::FillMethod::Horizontal:
            if (fill > 0.0f)
              list->AddRectFilled(a, ImVec2(a.x + (b.x - a.x) * fill, b.y), color, rounding);
            break;
          case engine::Image::FillMethod::Vertical:
            if (fill > 0.0f)
              list->AddRectFilled(ImVec2(a.x, b.y - (b.y - a.y) * fill), b, color, rounding);
            break;
          case engine::Image::FillMethod::Radial360: {
            if (fill <= 0.0f) break;
            ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
            float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
            // Clockwise from the top (ImGui's y points down, so angles grow clockwise).
            const float pi = glm::pi<float>();
            float start = -pi * 0.5f;
            list->PathLineTo(c);
            list->PathArcTo(c, r, start, start + 2.0f * pi * fill, 48);
            list->PathFillConvex(color);
            break;
          }
        }
      }
    }
    if (auto* text = go->GetComponent<engine::Text>();
        text && text->Enabled() && !text->text.empty()) {
      float size = text->fontSize * e.pixelScale / _scale;
      // Scaled to nothing (a warning text at rest, a pop-in at its start) draws nothing.
      if (size < 2.0f) continue;
      size = std::max(size, kMinTextPixels / _scale);
      ImVec2 extent = _font->CalcTextSizeA(size, 1e9f, 0.0f, text->text.c_str());
      // A line longer than its element is set smaller to fit, not run over its plate or
      // off the screen.
      const float room = b.x - a.x;
      if (room > 0.0f && extent.x > room) {
        size = std::max(size * room / extent.x, kMinTextPixels / _scale);
        extent = _font->CalcTextSizeA(size, 1e9f, 0.0f, text->text.c_str());
      }
      int column = static_cast<int>(text->alignment) % 3;
      int row = static_cast<int>(text->alignment) / 3;
      float x = column == 0 ? a.x : column == 1 ? (a.x + b.x - extent.x) * 0.5f : b.x - extent.x;
      float y = row == 0 ? a.y : row == 1 ? (a.y + b.y - extent.y) * 0.5f : b.y - extent.y;
      OutlinedText(list, _font, size, ImVec2(x, y), ToColor(text->color, e.alpha),
                   text->outline ? ToColor({0.08f, 0.08f, 0.12f, 0.85f}, e.alpha) : 0,
                   text->text.c_str(), std::max(1.0f, size / 16.0f));
    }
  }
}

// `selected` may be null but must otherwise still be alive, as it is dereferenced. A button
// missing from `entries` gets no rim.
void UiDrawer::DrawSelection(const std::vector<engine::UiTree::Entry>& entries,
                             const engine::Button* selected) {
  if (!selected) return;
  for (const auto& e : entries) {
    if (e.object.Get() != &selected->gameObject()) continue;
    glm::vec2 topLeft = ToImGui({e.screenRect.x, e.screenRect.y + e.screenRect.height});
    glm::vec2 bottomRight = ToImGui({e.screenRect.x + e.screenRect.width, e.screenRect.y});
    // Used for a button without an image; otherwise the rim follows the image's own corners.
    float rounding = 12.0f * e.pixelScale / _scale;
    if (auto* image = selected->gameObject().GetComponent<engine::Image>())
      rounding = image->cornerRadius * e.pixelScale / _scale;
    const float pad = std::max(3.0f, 6.0f * e.pixelScale / _scale);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // A bright double rim around the button the gamepad would press.
    list->AddRect(ImVec2(topLeft.x - pad, topLeft.y - pad),
                  ImVec2(bottomRight.x + pad, bottomRight.y + pad), IM_COL32(20, 24, 32, 200),
                  rounding + pad, 0, pad * 1.4f);
    list->AddRect(ImVec2(topLeft.x - pad, topLeft.y - pad),
                  ImVec2(bottomRight.x + pad, bottomRight.y + pad), IM_COL32(255, 214, 64, 255),
                  rounding + pad, 0, pad * 0.8f);
    return;
  }
}

void UiDrawer::DrawJoysticks(engine::World& world) {
  ImDrawList* list = ImGui::GetForegroundDrawList();
  for (engine::FloatingJoystick* j :
       world.GetSystem<engine::Registry<engine::FloatingJoystick>>().Items()) {
    // A joystick is visible only while it is held, at the place where its base now is.
    if (!j->IsDragging()) continue;
    glm::vec2 base = ToImGui(j->BasePosition());
    glm::vec2 knob = ToImGui(j->KnobPosition());
    float r = j->Radius() / _scale;
    // A phone's joystick: a translucent disc with a rim, and a solid knob.
    list->AddCircleFilled(ImVec2(base.x, base.y), r * 1.15f, IM_COL32(20, 24, 32, 70), 64);
    list->AddCircle(ImVec2(base.x, base.y), r * 1.15f, IM_COL32(255, 255, 255, 170), 64,
                    std::max(2.0f, r * 0.05f));
    // A faint, slightly larger disc below the knob. For a radius of 50 it reaches 24 and the knob
    // 21, so a soft ring of 3 shows around it.
    list->AddCircleFilled(ImVec2(knob.x, knob.y), r * 0.48f, IM_COL32(0, 0, 0, 60), 48);
    list->AddCircleFilled(ImVec2(knob.x, knob.y), r * 0.42f, IM_COL32(250, 250, 252, 230), 48);
  }
}

void UiDrawer::DrawFrameCounter(float frameMilliseconds) {
  char text[64];
  // A frame of 16.7 ms reads as "60 fps"; a time of zero shows 0 instead of dividing by it.
  float fps = frameMilliseconds > 0.0f ? 1000.0f / frameMilliseconds : 0.0f;
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", fps, frameMilliseconds);
  ImDrawList* list = ImGui::GetForegroundDrawList();
  float size = 16.0f;
  ImVec2 extent = _font->CalcTextSizeA(size, 1e9f, 0.0f, text);
  float width = _drawable.x / _scale;
  // Placed from the measured width, so the text keeps its distance of 10 units to the right edge
  // however many digits it has.
  ImVec2 pos(width - extent.x - 10.0f, 8.0f);
  list->AddRectFilled(ImVec2(pos.x - 6, pos.y - 3),
                      ImVec2(pos.x + extent.x + 6, pos.y + extent.y + 3), IM_COL32(0, 0, 0, 110),
                      4.0f);
  list->AddText(_font, size, pos, IM_COL32(235, 240, 245, 255), text);
}

}  // namespace app
