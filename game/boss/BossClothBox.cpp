#include "game/boss/BossClothBox.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/core/EventBus.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"
#include "game/production/ClothController.h"
#include "game/ui/GamePanel.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

std::vector<BossMission>* SavedMissions() {
  SaveManager* saves = SaveManager::Instance();
  return saves ? &saves->state.inLevelSaves.bossMissions : nullptr;
}

void SaveProgress() {
  if (SaveManager* saves = SaveManager::Instance()) saves->Save();
}

GamePanel* Hud() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->gamePanel.Get() : nullptr;
}

bool Colored() {
  const GameDataManager* data = GameDataManager::instance();
  return data && data->IsBossMissionColored();
}

}  // namespace

std::string BossClothBox::CollectedText(int collected, int desired) {
  return fmt::format("{} / {}", collected, desired);
}

BossMission* BossClothBox::Mission() const {
  std::vector<BossMission>* missions = SavedMissions();
  if (!missions || !_setUp || id < 0 || id >= static_cast<int>(missions->size())) return nullptr;
  return &(*missions)[static_cast<std::size_t>(id)];
}

int BossClothBox::CollectedMaterials() const {
  const BossMission* mission = Mission();
  return mission ? mission->collectedMaterials : 0;
}

void BossClothBox::Start() {
  // Before any box of the level looks its mission up by index.
  if (std::vector<BossMission>* missions = SavedMissions())
    if (const std::string why = RepairBossMissions(*missions); !why.empty()) {
      engine::Log::Warn(
          "BossClothBox: the saved boss missions were out of order, {}; put back in order of id",
          why);
      SaveProgress();
    }
  // No model to find: the set-up is the box's own.
  StartRoutine(SetUp());
}

engine::Routine BossClothBox::SetUp() {
  // One box after the other, in id order, so that new missions are appended in that order.
  co_await engine::WaitForSeconds(static_cast<float>(id) / 10.0f);

  const int level = LevelUpgradesController::LevelOf(*this);
  const GameDataManager* data = GameDataManager::instance();
  const auto demand = data ? data->GetManagerDemandAmountsByLevel(level) : std::nullopt;
  if (demand && id >= 0 && id < static_cast<int>(demand->size()))
    desiredValue = (*demand)[static_cast<std::size_t>(id)];
  else
    // The boot refuses such a level; a box built by hand keeps what it was given.
    engine::Log::Error(
        "BossClothBox {}: the balance has no demand for mission {} on level {}; wanting {}",
        gameObject().Name(), id, level, desiredValue);

  std::vector<BossMission>* missions = SavedMissions();
  if (!missions) {
    engine::Log::Error("BossClothBox {}: no saved progress to keep mission {} in",
                       gameObject().Name(), id);
    co_return;
  }
  if (id < static_cast<int>(missions->size())) {
    (*missions)[static_cast<std::size_t>(id)].targetValue = desiredValue;
  } else {
    // A lower box that has not added its own (it is missing from the level) leaves a gap:
    // filled, so that index and id stay one.
    while (static_cast<int>(missions->size()) <= id) {
      BossMission fresh;
      fresh.id = static_cast<int>(missions->size());
      fresh.targetValue = fresh.id == id ? desiredValue : 0;
      missions->push_back(fresh);
    }
    SaveProgress();
  }
  _setUp = true;
  BossMission& mission = *Mission();
  ShowCollected();
  if (mission.collectedMaterials >= desiredValue) mission.isCompleted = true;

  // The delivered pile as it was left.
  const bool colored = Colored();
  if (PoolManager* pools = PoolManager::Instance()) {
    for (int i = 0; i < mission.collectedMaterials; ++i) {
      engine::GameObject* go = pools->Spawn(clothTypePool, &transform());
      auto* cloth = go ? go->GetComponent<ClothController>() : nullptr;
      if (!cloth) break;
      go->transform().SetLocalPosition(GetIncreaseV());
      go->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
      AddNewCloth(cloth);
      const engine::MaterialPtr& look = colored ? wantedMaterial : wantedMaterialNoColor;
      if (look) cloth->ChangeMaterial(look);
    }
  }
  if (engine::MeshRenderer* mark = ground.Get(); mark && !colored && groundColorless)
    mark->SetSharedMaterial(groundColorless);

  if (GamePanel* hud = Hud()) hud->InitBossMission(id, widgetPicture, widgetColor);
  CheckIfCompleted();
}

void BossClothBox::ShowCollected() {
  if (engine::WorldText* text = collected.Get())
    text->text = CollectedText(CollectedMaterials(), desiredValue);
}

bool BossClothBox::CheckIfCompletedIncreaseCount() {
  BossMission* mission = Mission();
  if (!mission) return true;  // not set up yet: nothing to count it in
  if (mission->collectedMaterials < desiredValue) {
    ++mission->collectedMaterials;
    if (GamePanel* hud = Hud()) hud->IncreaseMissionCount(id, mission->collectedMaterials);
    const bool completing = mission->collectedMaterials >= desiredValue;
    if (completing) mission->isCompleted = true;
    ShowCollected();
    SaveProgress();
    // The last mission's last cloth opens the floor now, not a cloth offered after it.
    if (completing) CheckIfCompleted();
    return false;
  }
  ShowCollected();
  mission->isCompleted = true;
  CheckIfCompleted();
  return true;
}

void BossClothBox::CheckIfCompleted() {
  const std::vector<BossMission>* missions = SavedMissions();
  if (missions) {
    // A saved mission without a box on this floor (an older build's, a changed level) could
    // never be completed: only the missions of the boxes that stand here count.
    const auto boxes = engine::FindObjectsOfType<BossClothBox>(true);
    for (const BossMission& m : *missions)
      if (!m.isCompleted && m.id < static_cast<int>(boxes.size())) return;
  }
  bool changed = false;
  for (const auto& ref : objectOpenOnComplete)
    if (engine::GameObject* go = ref.Get(); go && !go->ActiveSelf()) {
      go->SetActive(true);
      changed = true;
    }
  for (const auto& ref : objectCloseOnComplete)
    if (engine::GameObject* go = ref.Get(); go && go->ActiveSelf()) {
      go->SetActive(false);
      changed = true;
    }
  // What opened or closed may be solid: the walkable floor follows.
  if (changed) EventManager::Get<NavObstaclesChanged>().Execute();
}

}  // namespace game
