// Fades and locks a whole branch of the interface at once. Groups multiply down the
// hierarchy unless one ignores its parents.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  // False: buttons below do not react.
  bool interactable = true;
  // False: elements below let pointer presses through to what lies beneath.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
