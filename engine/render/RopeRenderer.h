// Render data for a simulated rope drawn as a tube: the look of the Rope on the same object.
// Switched on, it is drawn; switched off, the rope goes on simulating unseen (a rope lying
// hidden at its roller). Enlists in Registry<RopeRenderer> while on.
#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Rope;

class RopeRenderer : public Component {
 public:
  MaterialPtr material;

  // The rope drawn (on the same object), or null.
  Rope* DrawnRope() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
