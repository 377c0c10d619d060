// The screen interface laid out for one frame: every active element under every active
// Canvas, in drawing order (canvases by sorting order, then by age, then depth first: a
// parent before its children, earlier siblings first). The front-end draws the list; the
// event system hit-tests it back to front.
//
// Entries hold weak references: a list kept past the end of a frame (whose deferred
// destroys free objects) answers "gone" for a destroyed element instead of dangling.
// The frame loop lays the list out afresh after the world's step for drawing.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

namespace engine {

class UiTree {
 public:
  struct Entry {
    ObjectRef<GameObject> object;
    ObjectRef<Canvas> canvas;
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

  // Lays out the switched-on canvases of the current world (Registry<Canvas>): only what
  // hangs under a canvas is visited, and an inactive branch is skipped whole.
  static std::vector<Entry> Collect(glm::vec2 screenSize);
  // The same into `out` (emptied first), whose room is kept from one frame to the next.
  static void Collect(glm::vec2 screenSize, std::vector<Entry>& out);
};

}  // namespace engine
