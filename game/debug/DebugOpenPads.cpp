#include "game/debug/DebugOpenPads.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/level/StageManager.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"
#include "game/unlocks/UnlockPlace.h"

namespace game {

int DebugOpenPads::OpenAll() {
  // Pads of stages not yet open stand switched off: open the stages first, so every pad of
  // the level is found.
  if (StageManager* stages = StageManager::Instance()) stages->OpenAllStages();
  int opened = 0;
  for (UnlockPlace* pad : engine::FindObjectsOfType<UnlockPlace>()) {
    engine::Transform& t = pad->transform();
    if (t.ChildCount() == 0) continue;
    engine::GameObject& inside = t.GetChild(0)->gameObject();
    if (inside.ActiveSelf()) continue;
    inside.SetActive(true);
    // The pad itself goes: its visuals hidden, its trigger off so it takes no payment.
    for (int i = 1; i < t.ChildCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
    for (engine::Collider* trigger : pad->gameObject().GetComponents<engine::Collider>())
      trigger->SetEnabled(false);
    for (SewingMachine* machine : inside.GetComponentsInChildren<SewingMachine>())
      EventManager::Get<UnlockSewing>().Execute(machine);
    for (Model* model : inside.GetComponentsInChildren<Model>())
      EventManager::Get<UnlockModel>().Execute(model);
    ++opened;
  }
  if (opened > 0) EventManager::Get<NavObstaclesChanged>().Execute();
  engine::Log::Info("debug: opened {} unlock pad(s)", opened);
  return opened;
}

}  // namespace game
