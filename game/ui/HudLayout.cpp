/*
 * Turns the list of rows into rectangles and writes them to the widgets. LateUpdate measures the
 * area each frame but lays out again only when it differs from the last one used; AddRow resets
 * that record to force a new layout. The origin is bottom-left, so stacking down subtracts heights
 * and stacking up adds them.
 */
#include "game/ui/HudLayout.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

std::vector<engine::Rect> HudLayout::Place(std::span<const Row> rows, glm::vec2 area,
                                           float bottomReserve) {
  std::vector<engine::Rect> out(rows.size());
  // An area narrower than its two edges gives a width of 0, not a negative one.
  const float usable = std::max(0.0f, area.x - 2.0f * kEdge);
  const auto widthOf = [&](const Row& row) { return std::min(row.size.x, usable); };
  // The corner and centre columns first: the middle rows go under whichever they meet.
  float left = area.y - kEdge, centre = area.y - kEdge, right = area.y - kEdge;
  float leftWidth = 0.0f, rightWidth = 0.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const float w = widthOf(row), h = row.size.y;
    switch (row.column) {
      case Column::TopLeft:
        out[i] = {kEdge, left - h, w, h};
        left -= h + kGap;
        leftWidth = std::max(leftWidth, w);
        break;
      case Column::TopRight:
        out[i] = {area.x - kEdge - w, right - h, w, h};
        right -= h + kGap;
        rightWidth = std::max(rightWidth, w);
        break;
      case Column::TopCenter:
        out[i] = {(area.x - w) * 0.5f, centre - h, w, h};
        centre -= h + kGap;
        break;
      // Middle and Bottom rows wait for the second pass, when the heights and widths of the top
      // columns are final.
      default:
        break;
    }
  }
  float middle = centre;
  float bottom = kEdge + bottomReserve;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const float w = widthOf(row), h = row.size.y;
    const float x = (area.x - w) * 0.5f;
    if (row.column == Column::Middle) {
      float top = middle;
      // In an area 400 wide, a row 300 wide starts at x = 50; beside a left column 100 wide it
      // would need 24 + 100 + 14 = 138, so it drops below that column.
      if (x < kEdge + leftWidth + kGap) top = std::min(top, left);
      if (x + w > area.x - kEdge - rightWidth - kGap) top = std::min(top, right);
      out[i] = {x, top - h, w, h};
      // The cursor only moves down, so a row pushed under a corner column takes the later middle
      // rows down with it.
      middle = top - h - kGap;
    } else if (row.column == Column::Bottom) {
      out[i] = {x, bottom, w, h};
      bottom += h + kGap;
    }
  }
  return out;
}

void HudLayout::AddRow(std::string name, Column column, glm::vec2 size,
                       engine::RectTransform* rect) {
  _rows.push_back({std::move(name), column, size, rect});
  // No measured area is negative, so the next LateUpdate that gets a size sees a difference.
  _laidOutFor = glm::vec2(-1.0f);
}

void HudLayout::Apply(glm::vec2 area) {
  const std::vector<engine::Rect> rects = Place(_rows, area, bottomReserve);
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    engine::RectTransform* rect = _rows[i].rect.Get();
    // A row whose widget is gone still keeps its space, since Place never looks at the widgets.
    if (!rect) continue;
    // Centred pivots: a widget that pops out (a warning's card) grows from its middle.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->SetSizeDelta(rects[i].Size());
    rect->SetAnchoredPosition(rects[i].Center());
  }
  _laidOutFor = area;
}

void HudLayout::LateUpdate() {
  const glm::vec2 screen = engine::InputState::Current().ScreenSize();
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  const auto* own = gameObject().GetComponent<engine::RectTransform>();
  if (!canvas || screen.x <= 0.0f || screen.y <= 0.0f) return;
  glm::vec2 area = canvas->RootRect(screen).Size();
  if (own) area *= own->anchorMax - own->anchorMin;  // the safe area's share of the screen
  if (area != _laidOutFor) Apply(area);
}

}  // namespace game
