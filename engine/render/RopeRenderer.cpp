/*
 * Looks up the rope on its own object at each call and stays in the registry while enabled.
 */
#include "engine/render/RopeRenderer.h"

#include "engine/physics/Rope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace engine {

Rope* RopeRenderer::DrawnRope() const {
  return gameObject().GetComponent<Rope>();
}

void RopeRenderer::OnEnable() {
  Enlist(*this);
}
void RopeRenderer::OnDisable() {
  Leave(*this);
}

}  // namespace engine
