/*
 * Looks up the canvas on its own object once, on waking; without one it does nothing.
 */
#include "game/ui/WorldCanvasObject.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void WorldCanvasObject::Awake() {
  if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
    canvas->worldCamera = engine::Camera::Main();
}

}  // namespace game
