// The HUD's level badge: the level's number and how far it is built up (pads opened of all
// the level has), as a count and a bar.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelProgressUi : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> levelText;
  engine::ObjectRef<engine::Text> countText;
  // The bar's filled part: its right anchor is the share opened.
  engine::ObjectRef<engine::RectTransform> fill;

  static std::string LevelLabel(int levelNumber);
  static std::string CountLabel(int opened, int total);

  // `levelNumber` counts from 1.
  void Show(int levelNumber, int opened, int total);
};

}  // namespace game
