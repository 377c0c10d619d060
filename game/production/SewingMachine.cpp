/*
 * Runs the sewing loop of one machine, from a plugged-in rope to a cloth on its way into the box.
 * ConnectRope fills a place and enters StartSewing, which spawns or resumes a cloth and hands it
 * to the arm. The arm then calls back into ChangeColorOfCloth, StartDecreaseSplines and
 * FinishSewing. FinishSewing leads through the optional stamp and WorkPlaceAnim to StartNextCloth,
 * which closes the loop. Three pieces of shared state steer it: _connectedRopeCount says whether
 * to sew at all, _clothController holds the cloth in hand, and a non-empty _finishSteps blocks a
 * new start while a finished cloth leaves.
 */
#include "game/production/SewingMachine.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SplineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/balance/Upgrade.h"
#include "game/core/EventBus.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/RollerController.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

const std::uint32_t kStampId = engine::Animator::StringToHash("Stamp");
const std::uint32_t kStampSpeedId = engine::Animator::StringToHash("StampSpeed");

// How long a finished cloth takes along the drop path, and the next cloth's wait after it.
constexpr float kDropTime = 0.8f;
// Both delays are counted from the same moment in WorkPlaceAnim, so the next cloth starts 0.2 s
// after the drop ends. Keep this one the longer: StartNextCloth lets go of the old cloth and
// clears the steps still pending.
constexpr float kNextClothDelay = 1.0f;
// How often a machine with a full box looks again.
constexpr float kBoxRetry = 0.01f;

}  // namespace

// ---- Start-up ---------------------------------------------------------------------------------

void SewingMachine::Start() {
  LoadLevel();
  for (Rope& place : ropeList) NodeAnim(place);
  ReadBalance();
  stamping = false;
}

// The delayed calls and the press move capture this machine by raw pointer, so they must be killed
// here; one firing later would run on a destroyed object.
void SewingMachine::OnDestroy() {
  _boxRetry.Kill();
  _stampMove.Kill();
  for (engine::Tween& step : _finishSteps) step.Kill();
  for (Rope& place : ropeList) place.nodeTween.Kill();
}

// Levels are saved per machine, keyed by objectName. A machine without the upgrade counts as level
// 0.
int SewingMachine::SavedLevel(const std::shared_ptr<Upgrade>& upgrade) const {
  return upgrade ? upgrade->GetCurrentLevel(objectName) : 0;
}

// Without an upgrade table the current speed is returned, so the configured value stands. A level
// outside the table is logged and clamped: with 5 values, level 7 uses values[4] and level -1 uses
// values[0].
float SewingMachine::SpeedOfLevel(int level) const {
  if (!updateSpeedObj || updateSpeedObj->upgradeValues.empty()) return speed;
  const std::vector<float>& values = updateSpeedObj->upgradeValues;
  const int top = static_cast<int>(values.size()) - 1;
  if (level < 0 || level > top) {
    engine::Log::Error("{}: speed level {} has no value (the speed upgrade has {}); using level {}",
                       EnumName(objectName), level, values.size(), std::clamp(level, 0, top));
    level = std::clamp(level, 0, top);
  }
  return values[static_cast<std::size_t>(level)];
}

void SewingMachine::LoadLevel() {
  _speedLevel = SavedLevel(updateSpeedObj);
  _ropeLevel = SavedLevel(updateRopeObj);
  speed = SpeedOfLevel(_speedLevel);
  if (RoboticArmController* arm = roboticArmController.Get()) arm->UpgradeSpeed(speed);
  // Rope level 0 already opens one place, hence the inclusive test: at level 2 the dressings 0, 1
  // and 2 are shown. Nothing is hidden here, so dressings above the level keep the state they were
  // set up with.
  for (std::size_t k = 0; k < ropePlaceList.size(); ++k)
    if (engine::GameObject* dressing = ropePlaceList[k].Get())
      if (static_cast<int>(k) <= _ropeLevel) dressing->SetActive(true);
  SetBodyMaterial(machineNotWorkingMat);
  ShowWarning(true);
}

void SewingMachine::ReadBalance() {
  const int level = LevelUpgradesController::LevelOf(*this);

  // The table is indexed by distance from SewingMachine1, so the machines' enum values must stay
  // consecutive and in table order; the third machine reads entry 2. When the lookup fails, value
  // keeps what it had.
  const int index =
      static_cast<int>(objectName) - static_cast<int>(Enums::ObjectName::SewingMachine1);
  const GameDataManager* data = GameDataManager::instance();
  const auto values = data ? data->GetSewingMachineValuesByLevel(level) : std::nullopt;
  if (values && index >= 0 && index < static_cast<int>(values->size()))
    value = (*values)[static_cast<std::size_t>(index)];
  else
    engine::Log::Error("{}: no machine value for level {} (sewingMachineValues has no entry {})",
                       EnumName(objectName), level, index);
  // Logo stats: STAND-IN until the brand offers land, the configured stampTime and logoValue.
}

void SewingMachine::SetBodyMaterial(const engine::MaterialPtr& material) {
  if (!material) return;
  for (auto& ref : rendererList)
    if (engine::MeshRenderer* body = ref.Get()) body->SetSharedMaterial(material);
}

void SewingMachine::ShowWarning(bool shown) {
  if (engine::GameObject* warning = warningMachineNotWorking.Get()) warning->SetActive(shown);
}

// Shows or hides a place's marker according to isActive, so callers must set that flag first. The
// old pulse is killed before anything else, or a second one would run on the same node.
void SewingMachine::NodeAnim(Rope& place) {
  place.nodeTween.Kill();
  engine::Transform* node = place.node.Get();
  if (!node) return;
  if (place.isActive) {
    node->gameObject().SetActive(false);
    // A killed punch can leave the node at any size in its swing; this gives the next pulse a
    // fixed size to start from.
    node->SetLocalScale(glm::vec3(0.95f));
    return;
  }
  node->gameObject().SetActive(true);
  place.nodeTween = engine::DOPunchScale(*node, glm::vec3(1.0f / 3.0f), 1.5f, 2, 1.0f)
                        .SetLoops(-1, engine::LoopType::Restart);
}

// ---- Ropes ------------------------------------------------------------------------------------

engine::Transform* SewingMachine::ConnectRope(RollerController* roller, bool isInitial) {
  const int places = static_cast<int>(ropeList.size());
  // The count is compared with > because level 0 allows one rope: at level 2 a third rope passes
  // (2 connected) and a fourth is refused (3 connected). The number of built places caps it
  // whatever the level.
  if (!roller || _connectedRopeCount >= places || _connectedRopeCount > _ropeLevel) return nullptr;
  // An empty spool has nothing to sew from: plugged in, it would sew for ever and could never
  // be taken off again (its place forgets it at the first cloth).
  if (!(roller->Clip() > 0.0f)) return nullptr;
  // The lowest free index wins, so a gap left by a removed rope is filled before a higher place.
  Rope* free = nullptr;
  for (int k = 0; k <= _ropeLevel && k < places; ++k)
    if (!ropeList[static_cast<std::size_t>(k)].isActive) {
      free = &ropeList[static_cast<std::size_t>(k)];
      break;
    }
  if (!free) return nullptr;

  free->rollerController = roller;
  free->isActive = true;
  free->splineRenderer = roller->splineRenderer;
  NodeAnim(*free);
  if (engine::MeshRenderer* cone = free->yarnRenderer.Get()) {
    if (roller->material) cone->SetSharedMaterial(roller->material);
    cone->gameObject().SetActive(true);
  }

  // The place and the count must both be up to date before StartSewing, which adds up the rollers
  // of active places and passes the count to the arm.
  _connectedRopeCount += 1;
  StartSewing();

  if (!isInitial && transform().ChildCount() > 0)
    engine::DOShakeRotation(*transform().GetChild(0), 0.4f, glm::vec3(4.0f), 10, 90.0f, true);
  return free->yarnPoint.Get();
}

// Order matters: the routine runs on the roller, so it has to be stopped while the place still
// refers to that roller.
void SewingMachine::ClearPlace(Rope& place) {
  if (place.decreaseRoutine)
    if (RollerController* roller = place.rollerController.Get()) {
      roller->StopRoutine(place.decreaseRoutine);
      place.decreaseRoutine = {};
    }
  // A place without a rope lets its roller go: kept, the next cloth would consume a spool that
  // waits at its spot or hangs on the avatar (a refill paid meanwhile lost, the carried rope
  // pulled home).
  place.rollerController.Reset();
  if (engine::MeshRenderer* cone = place.yarnRenderer.Get()) {
    if (noneMat) cone->SetSharedMaterial(noneMat);
    cone->gameObject().SetActive(false);
  }
}

// The first pass clears leftovers from inactive places and notes whether any rope is active. With
// none active, the count still goes down, which brings sewing to a stop. Otherwise only the place
// drawn by this spline is released; a spline that matches no active place leaves the count alone.
void SewingMachine::Disconnect(engine::SplineRenderer* splineRenderer) {
  bool anyActive = false;
  for (Rope& place : ropeList) {
    if (place.isActive)
      anyActive = true;
    else
      ClearPlace(place);
  }
  if (!anyActive) {
    DecreaseConnectedCount();
    return;
  }
  for (Rope& place : ropeList) {
    if (!place.isActive || place.splineRenderer.Get() != splineRenderer) continue;
    place.isActive = false;
    NodeAnim(place);
    // This comes before ClearPlace because, when the last rope leaves, StopDecreaseSplines still
    // needs the place's roller and routine to pause its clip tween.
    DecreaseConnectedCount();
    ClearPlace(place);
    return;
  }
}

// Sewing goes on while other ropes remain. The count is held at zero, so a surplus disconnect
// cannot make it negative and spoil the capacity test in ConnectRope.
void SewingMachine::DecreaseConnectedCount() {
  _connectedRopeCount -= 1;
  if (_connectedRopeCount < 1) {
    _connectedRopeCount = 0;
    StopSewing(false);
  }
}

// Returns a pointer into ropeList, valid only as long as that vector is not resized.
SewingMachine::Rope* SewingMachine::GetLastActiveRope() {
  for (auto it = ropeList.rbegin(); it != ropeList.rend(); ++it)
    if (it->isActive) return &*it;
  return nullptr;
}

RollerController* SewingMachine::GetLastActiveRoller() {
  Rope* place = GetLastActiveRope();
  return place ? place->rollerController.Get() : nullptr;
}

engine::SplineRenderer* SewingMachine::GetLastActiveSpline() {
  Rope* place = GetLastActiveRope();
  return place ? place->splineRenderer.Get() : nullptr;
}

// ---- Sewing -----------------------------------------------------------------------------------

int SewingMachine::ClothCountInClothBox() const {
  const ClothBox* box = clothBox.Get();
  return box ? box->ClothCount() : 0;
}

// Entered from ConnectRope, from its own retry and from StartNextCloth. The pending retry is
// killed first, so at most one is waiting however often this is called.
void SewingMachine::StartSewing() {
  _boxRetry.Kill();
  if (const ClothBox* box = clothBox.Get(); box && box->IsFull()) {
    // Ropes may be taken off during the wait, so the count is tested again before another try.
    // Each try that still finds a full box schedules the next one.
    _boxRetry = engine::Tween::DelayedCall(
                    kBoxRetry,
                    [this] {
                      if (_connectedRopeCount > 0) StartSewing();
                    },
                    false)
                    .SetTarget(*this);
    return;
  }
  if (!_isWorking) {
    if (static_cast<std::size_t>(_ropeLevel) < machineLevelMatList.size())
      SetBodyMaterial(machineLevelMatList[static_cast<std::size_t>(_ropeLevel)]);
    ShowWarning(false);
    _isWorking = true;
  }
  // A cloth in flight: the next one starts when it has left.
  if (!_finishSteps.empty()) return;

  RoboticArmController* arm = roboticArmController.Get();
  // A cloth is already in hand when a rope joins midway, or when the last rope left before the
  // cloth was done. It is resumed, not replaced, and keeps the value set when it was spawned.
  if (ClothController* cloth = _clothController.Get()) {
    if (arm) arm->ContinueSewing(cloth);
    return;
  }
  PoolManager* pools = PoolManager::Instance();
  engine::GameObject* copy = nullptr;
  if (pools) {
    engine::Transform* point = clothPoint.Get();
    // The cloth becomes a child of the machine, which matches waypoints being in the machine's
    // local space. Without a cloth point it is laid at the machine's own position and rotation.
    copy = pools->Spawn(poolType, point ? point->Position() : transform().Position(),
                        point ? point->Rotation() : transform().Rotation(), &transform());
  }
  ClothController* cloth = copy ? copy->GetComponent<ClothController>() : nullptr;
  if (!cloth) {
    engine::Log::Error("{}: no garment from the {} pool", EnumName(objectName),
                       Pools::GetTypeStr(poolType));
    return;
  }
  cloth->transform().SetLocalScale(glm::vec3(1.0f));
  cloth->waypoints = waypoints;
  // The price is settled once, at spawn. With a base of 10, active rollers worth 3 and 4 and a
  // logo worth 5 while stamping, the cloth is worth 22.
  int clothValue = value;
  for (const Rope& place : ropeList)
    if (place.isActive)
      if (const RollerController* roller = place.rollerController.Get())
        clothValue += roller->value;
  if (stamping) clothValue += logoValue;
  cloth->value = clothValue;
  _clothController = cloth;
  if (arm) arm->StartSewing(cloth, _connectedRopeCount);
}

void SewingMachine::ChangeColorOfCloth() {
  ClothController* cloth = _clothController.Get();
  if (!cloth) return;
  // Colours are packed in place order over active places only, so an index here is not a place
  // index: with places 0 and 2 active, colours[1] belongs to place 2. The set keeps one entry per
  // rope kind, even when two rollers share it.
  std::vector<glm::vec4> colours;
  std::set<Pools::RopeColorType> kinds;
  for (const Rope& place : ropeList) {
    if (!place.isActive) continue;
    const RollerController* roller = place.rollerController.Get();
    if (!roller) continue;
    colours.push_back(roller->material ? roller->material->color : glm::vec4(1.0f));
    kinds.insert(roller->ropeColorType);
  }
  // A set walks its kinds in ascending order.
  cloth->ropeColorTypeList.assign(kinds.begin(), kinds.end());

  glm::vec4 slots[3] = {glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f)};
  const auto c = [&](std::size_t i) { return i < colours.size() ? colours[i] : glm::vec4(0.0f); };
  // The material has three colour slots whatever the rope count. One rope fills all three; with
  // two, the second rope takes slots 0 and 1 and the first takes slot 2. A colour missing for lack
  // of a roller becomes zero, and so do all slots for an unexpected count.
  switch (_connectedRopeCount) {
    case 1:
      slots[0] = slots[1] = slots[2] = c(0);
      break;
    case 2:
      slots[0] = slots[1] = c(1);
      slots[2] = c(0);
      break;
    case 3:
      slots[0] = c(0);
      slots[1] = c(1);
      slots[2] = c(2);
      break;
    default:
      engine::Log::Error("ropeCount miss: {}", _connectedRopeCount);
      break;
  }

  engine::Material* mat = cloth->ClothMaterial();
  // Textures go by place index, unlike the colours, and there is one texture for the whole cloth,
  // so the highest textured place among the first three wins. The slots are written as _color1 to
  // _color3.
  for (std::size_t k = 0; k < 3; ++k) {
    const RollerController* roller =
        k < ropeList.size() ? ropeList[k].rollerController.Get() : nullptr;
    if (roller && roller->material && !roller->material->mainTexture.empty()) {
      if (mat) mat->SetTexture("_texture", roller->material->mainTexture);
      cloth->texture = roller->material->mainTexture;
    }
    if (mat) mat->SetColor("_color" + std::to_string(k + 1), slots[k]);
  }
}

// Goes by the roller reference, not by isActive. The place is passed by reference for the roller
// to work on, and a clip tween paused by StopDecreaseSplines is set running again.
void SewingMachine::StartDecreaseSplines(float time) {
  for (Rope& place : ropeList) {
    RollerController* roller = place.rollerController.Get();
    if (!roller) continue;
    roller->SplineReducer(this, place, _connectedRopeCount, time);
    if (place.decreaseTween.IsActive()) place.decreaseTween.Play();
  }
}

// The routine is stopped for good and its handle cleared, but the tween is only paused, so the
// yarn can go on shrinking from where it stood.
void SewingMachine::StopDecreaseSplines() {
  for (Rope& place : ropeList) {
    RollerController* roller = place.rollerController.Get();
    if (!roller || !place.decreaseRoutine) continue;
    roller->StopRoutine(place.decreaseRoutine);
    place.decreaseRoutine = {};
    if (place.decreaseTween.IsActive()) place.decreaseTween.Pause();
  }
}

// With isThereRope true this is just the break between two cloths, and the machine keeps its
// working look. With false it goes idle and gives up waiting for box space. Either way
// _clothController is kept, so an unfinished cloth can be resumed later.
void SewingMachine::StopSewing(bool isThereRope) {
  if (!isThereRope) {
    _boxRetry.Kill();
    SetBodyMaterial(machineNotWorkingMat);
    _isWorking = false;
    ShowWarning(true);
  }
  if (RoboticArmController* arm = roboticArmController.Get()) arm->StopSewing();
  StopDecreaseSplines();
}

// The arm and rollers are halted first, then the cloth is announced as sewn. Without the press it
// leaves at once; with a stampTime of 2 the logo appears after 1 s and the cloth leaves after 2 s.
void SewingMachine::FinishSewing() {
  StopSewing(true);
  EventManager::Get<ClothSewn>().Execute();
  if (!stamping) {
    WorkPlaceAnim();
    return;
  }
  if (engine::Animator* press = stampAnimator.Get()) {
    press->SetTrigger(kStampId);
    press->SetFloat(kStampSpeedId, stampTime);
  }
  // From this push on _finishSteps is not empty, so a rope connected during the stamp does not
  // start or resume a cloth.
  _finishSteps.push_back(engine::Tween::DelayedCall(
                             stampTime * 0.5f, [this] { StampLogo(); }, false)
                             .SetTarget(*this));
  _finishSteps.push_back(engine::Tween::DelayedCall(
                             stampTime, [this] { WorkPlaceAnim(); }, false)
                             .SetTarget(*this));
}

void SewingMachine::StampLogo() {
  ClothController* cloth = _clothController.Get();
  if (!cloth) return;
  cloth->logo = _stampLogo;
  if (engine::Material* mat = cloth->ClothMaterial()) mat->SetTexture("_logo", _stampLogo);
  if (engine::ParticleSystem* p = stampParticle.Get()) p->Play();
  if (engine::ParticleSystem* p = stampParticle2.Get()) p->Play();
}

void SewingMachine::ChangeMat(float workSpeed) {
  if (engine::MeshRenderer* surface = workplace.Get())
    surface->material().SetFloat("_speed", workSpeed);
}

// The follow-up steps are queued before the cloth and box are looked up, so the loop carries on
// even if either is absent. Only a cloth really sent to the box is counted.
void SewingMachine::WorkPlaceAnim() {
  ChangeMat(0.0001f);
  _finishSteps.push_back(engine::Tween::DelayedCall(
                             kDropTime, [this] { ChangeMat(0.0f); }, false)
                             .SetTarget(*this));
  _finishSteps.push_back(engine::Tween::DelayedCall(
                             kNextClothDelay, [this] { StartNextCloth(); }, false)
                             .SetTarget(*this));
  ClothController* cloth = _clothController.Get();
  if (ClothBox* box = clothBox.Get(); cloth && box) {
    cloth->FinishSewing(kDropTime, *box);
    ++_sewnCount;
  }
}

// Both resets must precede StartSewing: leftover steps would make it return early, and the old
// reference would make it resume the cloth that has just left.
void SewingMachine::StartNextCloth() {
  _finishSteps.clear();
  _clothController.Reset();
  if (_connectedRopeCount > 0) StartSewing();
}

// ---- Brand press ------------------------------------------------------------------------------

void SewingMachine::OpenStampObj(const BrandLogo& logo) {
  _stampLogo = logo.sprite;
  _stampLogoAlpha = logo.alpha;
  if (!logo.stampSprite.empty()) {
    _stampLogoSprite = logo.stampSprite;
    if (stampLogoMat) stampLogoMat->mainTexture = _stampLogoSprite;
  } else if (stampLogoMat) {
    stampLogoMat->mainTexture = _stampLogoAlpha;
  }
  engine::GameObject* press = stampObj.Get();
  if (!press) return;
  press->SetActive(true);
  // A closing move still under way must not finish, as its callback would hide the press and clear
  // stamping. Stamping turns on only once the press has arrived, so cloths finished during the 0.5
  // s move leave without a logo.
  _stampMove.Kill();
  _stampMove =
      engine::DOMoveY(press->transform(), 0.0f, 0.5f).OnComplete([this] { stamping = true; });
}

// Stamping stays on until the press has moved away, and only then is it hidden. Without a press
// there is no move to wait for, so the flag drops at once.
void SewingMachine::CloseStampObj() {
  engine::GameObject* press = stampObj.Get();
  if (!press) {
    stamping = false;
    return;
  }
  _stampMove.Kill();
  _stampMove = engine::DOMoveY(press->transform(), -4.0f, 0.5f).OnComplete([this] {
    stamping = false;
    if (engine::GameObject* p = stampObj.Get()) p->SetActive(false);
  });
}

void SewingMachine::CanShowOffer() {
  if (engine::GameObject* popUp = offerPopUp.Get(); popUp && popUp->ActiveSelf()) ShowMethod();
  // The first brand offer on the spot waits for the brand-offer manager (its unlocked-machine
  // count and the amount needed); until then only a shown marker opens the offer.
}

// The offer is marked as shown in the save state even when there is no UI to open. The panel has
// to be shown before it is fetched, because the fetch returns whichever panel is current; its
// container is then bound to this machine.
void SewingMachine::ShowMethod() {
  if (engine::GameObject* popUp = offerPopUp.Get()) popUp->SetActive(false);
  if (SaveManager* saves = SaveManager::Instance()) saves->state.isBrandOffered = true;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowPanel(Panel::Type::OfferModel, false, false);
  if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
    if (UpgradesContainer* container = panel->GetUpgradesContainer()) container->Initialize(this);
}

// ---- Upgrades ---------------------------------------------------------------------------------

void SewingMachine::CheckUpgrades() {
  _speedLevel = SavedLevel(updateSpeedObj);
  _ropeLevel = SavedLevel(updateRopeObj);
  speed = SpeedOfLevel(_speedLevel);
  // Only the dressing of the level just reached is switched on; lower ones are expected to be
  // visible from LoadLevel or earlier upgrades, so this relies on levels rising one at a time.
  if (static_cast<std::size_t>(_ropeLevel) < ropePlaceList.size())
    if (engine::GameObject* dressing = ropePlaceList[static_cast<std::size_t>(_ropeLevel)].Get())
      dressing->SetActive(true);
  if (RoboticArmController* arm = roboticArmController.Get()) arm->UpgradeSpeed(speed);
  if (static_cast<std::size_t>(_ropeLevel) < machineLevelMatList.size())
    SetBodyMaterial(machineLevelMatList[static_cast<std::size_t>(_ropeLevel)]);
  if (updateRopeObj && _ropeLevel == updateRopeObj->GetMaxLevel())
    if (engine::ParticleSystem* gold = goldParticle.Get()) gold->Play();
  // The machine's timed offer routine waits for the brand offers (its panel and manager).
}

}  // namespace game
