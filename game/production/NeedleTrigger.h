// The needle under a machine's sewing arm: while it works on a cloth, the stitched pattern
// grows on it ("_tile" falls at 2 × the machine speed per second, down to the cloth's
// endTile).
#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}

namespace game {

class ClothController;

class NeedleTrigger : public engine::Component {
 public:
  // Declared on the needle; nothing uses it.
  engine::MaterialPtr material;

  void UpgradeSpeed(float speed) { _speed = speed; }
  void StartSewing(ClothController* clothController);
  void StopSewing();

  bool IsSewing() const { return _sewing; }
  float Speed() const { return _speed; }

  void Update() override;

 private:
  bool _sewing = false;
  float _speed = 1.0f;
  engine::ObjectRef<engine::GameObject> _mainCloth;
  engine::ObjectRef<ClothController> _clothController;
};

}  // namespace game
