// One area of a level that a stage reveals: switching it on switches on what stands in it
// (its pads, machines, rooms). While the stage opens, its own camera shows it, the avatar
// held still meanwhile.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace game {

class WorkerSpawner;

class OpenArea : public engine::Component {
 public:
  // Priority that takes the view over from the follow camera while the area is shown.
  static constexpr int kShowPriority = 12;
  // Seconds of real time the area is shown: a sped-up game does not cut the move short.
  static constexpr float kShowSeconds = 4.0f;

  std::vector<engine::ObjectRef<engine::GameObject>> itemsToOpen;
  engine::ObjectRef<engine::VirtualCamera> virtualCamera;
  // The hiring area's worker spawner: opening the area starts the count down to a job
  // seeker's visit. None elsewhere.
  engine::ObjectRef<WorkerSpawner> workerSpawner;

  // Blends the view to the area's camera for a while, the avatar locked meanwhile; nothing
  // without a camera.
  void ShowCameraIfExist();

  void OnEnable() override;

 private:
  engine::Routine ShowCamera(engine::ObjectRef<engine::VirtualCamera> camera);
};

}  // namespace game
