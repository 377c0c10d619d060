// Where the HUD's widgets sit, so that none covers another or leaves the screen whatever its
// shape. Each widget is a row of a column:
//   TopLeft, TopRight ... stacked down from the top corners (the level badge and the boss's
//                          missions on the left, the switches on the right)
//   TopCenter ........... stacked down from the middle of the top edge (the money counter,
//                          and whatever else belongs by the money)
//   Middle .............. stacked down under the top rows: below the TopCenter rows, and
//                          below a corner column too wherever it would reach into it (a
//                          narrow screen); hints and messages
//   Bottom .............. stacked up from the bottom edge (the drag hint, short messages)
// A row as wide as the screen is narrowed to fit it. To add a widget, give it a row
// (AddRow) with its size in reference pixels: the layout places it on the next frame and
// again whenever the screen changes.
#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

namespace game {

class HudLayout : public engine::Component {
 public:
  enum class Column { TopLeft, TopCenter, TopRight, Middle, Bottom };
  struct Row {
    std::string name;
    Column column = Column::Middle;
    glm::vec2 size{0.0f};  // reference pixels
    engine::ObjectRef<engine::RectTransform> rect;
  };
  // Reference pixels from the area's edges and between rows.
  static constexpr float kEdge = 24.0f;
  static constexpr float kGap = 14.0f;
  // Reference pixels kept free at the bottom (the banner advertisement's strip).
  float bottomReserve = 0.0f;

  // The rectangle of each row (in order) inside an area of `area` reference pixels, origin
  // bottom-left.
  static std::vector<engine::Rect> Place(std::span<const Row> rows, glm::vec2 area,
                                         float bottomReserve = 0.0f);

  void AddRow(std::string name, Column column, glm::vec2 size, engine::RectTransform* rect);
  const std::vector<Row>& Rows() const { return _rows; }
  // Lays the rows out for an area of `area` reference pixels now.
  void Apply(glm::vec2 area);

  // Follows the size of its own element (the safe area under the HUD's canvas).
  void LateUpdate() override;

 private:
  std::vector<Row> _rows;
  glm::vec2 _laidOutFor{-1.0f};
};

}  // namespace game
