#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Maps layout units to screen pixels: p' = p * scale + offset.
struct Affine {
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
  glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
};

struct Walker {
  glm::vec2 screen;
  Canvas* canvas;
  std::vector<UiTree::Entry>& out;

  void Visit(GameObject& go, const Rect& parentLayout, Affine parentAffine, float alpha,
             bool interactable, bool blocks) {
    if (!go.ActiveInHierarchy()) return;
    Rect layout = parentLayout;
    Affine affine = parentAffine;
    if (auto* group = go.GetComponent<CanvasGroup>(); group && group->Enabled()) {
      if (group->ignoreParentGroups) {
        alpha = 1.0f;
        interactable = true;
        blocks = true;
      }
      alpha *= group->alpha;
      interactable = interactable && group->interactable;
      blocks = blocks && group->blocksRaycasts;
    }
    if (auto* rt = go.GetComponent<RectTransform>()) {
      // The canvas's own rect is the root rect; elements lay out inside their parent's.
      if (&go != &canvas->gameObject()) layout = rt->ComputeRect(parentLayout);
      glm::vec2 pivot = layout.Min() + rt->pivot * layout.Size();
      glm::vec2 s(go.transform().LocalScale());
      // affine(p) = parent(pivot + s * (p - pivot))
      affine.scale = parentAffine.scale * s;
      affine.offset = parentAffine.Apply(pivot - s * pivot);
      glm::vec2 a = affine.Apply(layout.Min()), b = affine.Apply(layout.Max());
      UiTree::Entry e;
      e.object = &go;
      e.canvas = canvas;
      e.screenRect = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
      e.pixelScale = std::abs(affine.scale.y);
      e.alpha = alpha;
      e.interactable = interactable;
      e.blocksRaycasts = blocks;
      out.push_back(e);
    }
    for (Transform* child : go.transform().Children()) {
      Visit(child->gameObject(), layout, affine, alpha, interactable, blocks);
    }
  }
};

}  // namespace

std::vector<UiTree::Entry> UiTree::Collect(glm::vec2 screenSize) {
  std::vector<Entry> out;
  Collect(screenSize, out);
  return out;
}

void UiTree::Collect(glm::vec2 screenSize, std::vector<Entry>& out) {
  out.clear();
  static std::vector<Canvas*> canvases;  // scratch, main thread only
  canvases.clear();
  for (Canvas* c : Registry<Canvas>::Current().Items()) {
    // A canvas nested in another canvas is drawn as part of its parent's tree.
    Transform* parent = c->transform().Parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    canvases.push_back(c);
  }
  // The registry's order changes as canvases come and go; age (instance ids only grow)
  // keeps equal sorting orders in the same order every frame.
  std::sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
  for (Canvas* c : canvases) {
    float scale = c->ScaleFactor(screenSize);
    Affine root{glm::vec2(scale), glm::vec2(0.0f)};
    Walker w{screenSize, c, out};
    w.Visit(c->gameObject(), c->RootRect(screenSize), root, 1.0f, true, true);
  }
}

}  // namespace engine
