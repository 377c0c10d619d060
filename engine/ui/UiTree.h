// The screen interface laid out for one frame: every active element under every active
// Canvas, in drawing order (canvases by sorting order, then depth first: a parent before
// its children, earlier siblings first). The front-end draws the list; the event system
// hit-tests it back to front.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class Canvas;

class UiTree {
 public:
  struct Entry {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    // Screen pixels, origin bottom-left, after the canvas scale and every transform
    // scale above (scaling is about each element's pivot).
    Rect screenRect;
    // Real pixels per reference pixel for this element (canvas scale x scales above), for
    // font sizes and corner radii.
    float pixelScale = 1.0f;
    // Product of the CanvasGroup alphas above (and on) the element.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };

  static std::vector<Entry> Collect(glm::vec2 screenSize);
};

}  // namespace engine
