// The interface's pictures, drawn in code with ImGui draw lists by the name an
// engine::Image::sprite gives: the coin, the advertisement badge, close, check, the haptics
// switch and one icon per upgrade (the upgrade files' `upgradeIcon` values). Each is laid out
// in a unit square fitted into the element's rectangle, so it stays sharp at any size.
#pragma once

#include <imgui.h>

#include <string>

namespace app {

class UiIcons {
 public:
  // Whether `name` has a picture of its own.
  static bool Known(const std::string& name);
  // Draws `name` fitted (square, centred) into [min, max] in ImGui coordinates, its colours
  // multiplied by `tint` (rgba). An unknown name draws a neutral placeholder and is logged
  // once. `font` draws the few glyphs some pictures carry (may be null: ImGui's own).
  static void Draw(ImDrawList* list, ImFont* font, const std::string& name, ImVec2 min, ImVec2 max,
                   ImVec4 tint);
};

}  // namespace app
