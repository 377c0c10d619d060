/*
 * Carries one roller's yarn from load through sewing to refill, with the spline's clip end holding
 * what is left. StartUp reads prices before the saved clip, because an empty spool needs its
 * price, and restores the saved machine link after the upgrades. The attach methods pick a target,
 * set the flags for taking the rope and re-pin it through Attach. SplineReducer starts a feed
 * whose tween lowers the clip and then lets RopeControl test for empty. Payment raises the clip
 * again and, once paid off, calls Refilled. CheckUpgrades applies purchases, steered by
 * ropeOfferType.
 */
#include "game/production/RollerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rope.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/SplineRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/balance/Upgrade.h"
#include "game/core/EnumNames.h"
#include "game/core/EventBus.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/RopeOfferValueIncrease.h"
#include "game/offers/RopeOfferValueInfinite.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/production/SewingMachineManager.h"
#include "game/services/GameAdvertisementManager.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// A missing save manager counts as a tutorial still running.
bool TutorialPassed() {
  const SaveManager* saves = SaveManager::Instance();
  return saves && saves->state.isTutorialPassed;
}

bool SaveRopeStatue() {
  const GameDataManager* data = GameDataManager::instance();
  return data && data->SaveRopeStatue();
}

// The panel that sells the rope upgrades is open: a purchase there keeps it on top.
bool UpgradeRopePanelOpen(const UIManager& ui) {
  const PanelUpgrade* panel = ui.UpgradeRopePanel.Get();
  return panel && panel->IsActiveAndEnabled();
}

}  // namespace

// ---- Creation and start-up ----------------------------------------------------------------

void RollerController::Awake() {
  // Only the value scheduler is kept: CanShowOffer reads its unlockedRopes and the boost routine
  // sets its valueIncreaseOn.
  if (auto* increase = engine::FindObjectOfType<RopeOfferValueIncrease>()) {
    increase->AddToRopeList(this);
    _ropeOfferValueIncrease = increase;
  }
  if (auto* infinite = engine::FindObjectOfType<RopeOfferValueInfinite>())
    infinite->AddToRopeList(this);
}

void RollerController::Start() {
  StartRoutine(StartUp());
}

// The pulse and feed tweens call back through a captured this, so they must end before the roller
// does.
void RollerController::OnDestroy() {
  _nodeTween.Kill();
  _splineTween.Kill();
  _colliderBack.Kill();
}

engine::Routine RollerController::StartUp() {
  // The order matters: EndTheRope, reached through LoadRopeClip, takes its price from cost, and
  // ShowRope can hide the rope in InitialAttach only once _ropeMeshRenderer is set.
  ReadBalance();
  if (engine::Rope* r = rope.Get())
    _ropeMeshRenderer = r->gameObject().GetComponent<engine::RopeRenderer>();
  _collider = gameObject().GetComponent<engine::Collider>();
  _goWay = 1;
  _targetClip = 0.0;

  InitialAttach();
  LoadRopeClip();
  SetRefillText();
  // InitialAttach raised isConnect, which kept the marker hidden; with the clip loaded, NodeAnim
  // can now decide whether it pulses.
  isConnect = false;
  NodeAnim();

  co_await engine::WaitForSeconds(0.1f);
  // Upgrades go first: an infinite spool is filled to 1 here, and LoadRopeConnection turns away a
  // spool whose clip is 0.
  CheckUpgradesAtStart();
  LoadRopeConnection();

  co_await engine::NextFrame();
  // The wound yarn is oriented once and then left as it is.
  if (!isFree) {
    if (engine::SplineRenderer* spline = splineRenderer.Get()) {
      spline->RebuildImmediate();
      spline->SetAutoOrient(true);
      co_await engine::WaitForSeconds(1.0f);
      // Fetched again because the spline may have been destroyed during the one-second wait.
      if (engine::SplineRenderer* still = splineRenderer.Get()) still->SetAutoOrient(false);
    }
  }
}

void RollerController::ReadBalance() {
  const int level = LevelUpgradesController::LevelOf(*this);

  // Entries are counted from Roller1, which reads entry 0. A name before it gives a negative
  // index, which the range checks below turn into a logged error.
  const int index = static_cast<int>(objectName) - static_cast<int>(Enums::ObjectName::Roller1);
  const GameDataManager* data = GameDataManager::instance();
  const auto revenues = data ? data->GetRopeRevenuesByLevel(level) : std::nullopt;
  const auto refills = data ? data->GetRopeRefillCostsByLevel(level) : std::nullopt;
  if (revenues && index >= 0 && index < static_cast<int>(revenues->size()))
    value = (*revenues)[static_cast<std::size_t>(index)];
  else
    engine::Log::Error("{}: no rope revenue for level {} (ropeRevenues has no entry {})",
                       EnumName(objectName), level, index);
  if (refills && index >= 0 && index < static_cast<int>(refills->size()))
    cost = (*refills)[static_cast<std::size_t>(index)];
  else
    engine::Log::Error("{}: no rope refill cost for level {} (ropeRefillCosts has no entry {})",
                       EnumName(objectName), level, index);
  // The unboosted revenue, which the boost multiplies and puts back when it ends.
  _firstValue = value;
}

void RollerController::LoadRopeClip() {
  const SaveManager* saves = SaveManager::Instance();
  double clip = saves ? saves->GetObjectTypeSplineFillByObjectType(objectName) : 1.0;
  // Written as a negated range test so that NaN fails it too, since comparisons with NaN are
  // false. NaN becomes a full spool, 1.3 becomes 1, and -0.2 becomes 0, which then counts as
  // empty.
  if (!(clip >= 0.0 && clip <= 1.0)) {
    const double held = std::isnan(clip) ? 1.0 : std::clamp(clip, 0.0, 1.0);
    engine::Log::Error("{}: saved rope clip {} is outside 0..1; using {}", EnumName(objectName),
                       clip, held);
    clip = held;
  }
  SetClip(static_cast<float>(clip));
  if (clip == 0.0) EndTheRope();
}

// Puts a rope back on the machine it was saved with. This needs yarn on the spool, a passed
// tutorial and rope saving switched on; otherwise the rope stays hidden.
void RollerController::LoadRopeConnection() {
  const SaveManager* saves = SaveManager::Instance();
  if (!saves || !saves->GetObjectTypeRopeConnectionByObjectType(objectName)) return;
  if (!(Clip() > 0.0f) || !TutorialPassed() || !SaveRopeStatue()) return;
  const Enums::ObjectName machineName =
      saves->GetObjectTypeRopeConnectedObjectByObjectType(objectName);
  const SewingMachineManager* machines = SewingMachineManager::Instance();
  SewingMachine* machine = machines ? machines->GetSewingMachineByObjectName(machineName) : nullptr;
  // The machine has to accept the rope before anything is pinned. Null stands for both a machine
  // that was not found and a refusal.
  engine::Transform* yarnPoint = machine ? machine->ConnectRope(this, true) : nullptr;
  if (!yarnPoint) {
    // The rope cannot hang where it was saved: it starts at the roller, and the link is
    // forgotten so the next start does not look for it again.
    engine::Log::Error("{}: saved rope link to {} {}; the rope starts at the roller",
                       EnumName(objectName), EnumName(machineName),
                       machine ? "refused the rope" : "which is not on this floor");
    AttachRopeToNull();
    return;
  }
  AttachRopeToSewing(yarnPoint, machine);
}

// ---- Attaching ------------------------------------------------------------------------------

void RollerController::InitialAttach() {
  // Does not call SaveConnection: storing "no link" here would erase the saved one before
  // LoadRopeConnection reads it.
  Player* avatar = Player::Instance();
  _target = avatar ? &avatar->transform() : &transform();
  isConnect = true;
  _canTakeRope = true;
  ShowRope(false);
  NodeAnim();
  Attach();
}

void RollerController::AttachRopeToPlayer() {
  engine::Log::Debug("Attach Player");
  Player* avatar = Player::Instance();
  _target = avatar ? &avatar->transform() : &transform();
  ShowRope(true);
  _canTakeRope = false;
  isConnect = true;
  // A carried rope is saved as unlinked, so a game left at this moment starts again with the rope
  // at its roller.
  SaveConnection(nullptr);
  NodeAnim();
  Attach();
}

void RollerController::AttachRopeToNull() {
  engine::Log::Debug("Attach Roller");
  _target = &transform();
  ShowRope(false);
  _canTakeRope = true;
  isConnect = false;
  SaveConnection(nullptr);
  NodeAnim();
  Attach();
}

void RollerController::AttachRopeToSewing(engine::Transform* yarnPoint,
                                          SewingMachine* sewingMachine) {
  engine::Log::Debug("Attach Sewing");
  _target = yarnPoint;
  ShowRope(true);
  _canTakeRope = false;
  isConnect = true;
  SaveConnection(sewingMachine);
  NodeAnim();
  Attach();
}

void RollerController::SaveConnection(const SewingMachine* sewingMachine) {
  if (!SaveRopeStatue()) return;
  SaveManager* saves = SaveManager::Instance();
  if (!saves) return;
  if (sewingMachine)
    saves->ObjectTypeRopeStatueByObjectType(objectName, sewingMachine->objectName, 1);
  else
    saves->ObjectTypeRopeStatueByObjectType(objectName, 0);
}

void RollerController::Attach() {
  engine::Rope* r = rope.Get();
  if (!r) return;
  // Two rigid pins: the first particle on the yarn guide, the last on the target's origin.
  // The guide is the roller's own point, so the first pin sits on it with no further offset.
  r->SetPins(ropeStartPoint.Get(), glm::vec3(0.0f), _target.Get());
}

void RollerController::ShowRope(bool shown) {
  if (engine::RopeRenderer* renderer = _ropeMeshRenderer.Get()) renderer->SetEnabled(shown);
}

// ---- Clip, sign and marker ------------------------------------------------------------------

float RollerController::Clip() const {
  const engine::SplineRenderer* spline = splineRenderer.Get();
  // A roller without a spline reads as empty, so its rope can neither be taken nor feed a machine.
  return spline ? spline->ClipEnd() : 0.0f;
}

void RollerController::SetClip(float clip) {
  if (engine::SplineRenderer* spline = splineRenderer.Get()) spline->SetClipRange(0.0f, clip);
}

void RollerController::SetRefillText() {
  if (engine::WorldText* text = refillCostTxt.Get())
    text->text = isFree ? std::string("Free") : std::to_string(_refillValue);
}

void RollerController::NodeAnim() {
  // Many methods call this, so the old pulse is killed first to keep two from running on one
  // marker.
  _nodeTween.Kill();
  engine::GameObject* marker = node.Get();
  if (!marker) return;
  if (isConnect || Clip() <= 0.0f) {
    marker->SetActive(false);
    // A killed pulse may stop at an odd size, so the scale goes back to 1 while the marker is
    // hidden.
    marker->transform().SetLocalScale(glm::vec3(1.0f));
    return;
  }
  marker->SetActive(true);
  // One pulse, then the next, for as long as the rope can be taken.
  _nodeTween = engine::DOPunchScale(marker->transform(), glm::vec3(1.0f / 3.0f), 1.5f, 2, 1.0f)
                   .OnComplete([this] { NodeAnim(); });
}

bool RollerController::CanRefillFree() const {
  return Clip() <= 0.0f && isFree;
}

// The flag alone is not enough: an empty rope goes back to its roller with _canTakeRope set, and
// only the clip keeps it from being taken.
bool RollerController::CanTakeRope() const {
  return _canTakeRope && Clip() > 0.0f;
}

// ---- Consumption ------------------------------------------------------------------------------

void RollerController::GetTargetValue(int ropeCount) {
  // A target is kept while the clip is still 0.001 or more away from it, so a feed begun again
  // midway heads for the same end. Zero means no target, the state StopRopeReduce leaves.
  const float clip = Clip();
  if (_targetClip == 0.0 || std::abs(static_cast<double>(clip) - _targetClip) < 0.001) {
    // A step of the spool, in single precision, shared between the machine's ropes.
    const float step =
        (0.1f / static_cast<float>(_capacityLevel + 1)) / static_cast<float>(ropeCount);
    // At capacity level 0 with two ropes the step is 0.1 / 1 / 2 = 0.05, so a clip of 1 aims at
    // 0.95; at level 1 the step is 0.025 and the yarn lasts twice as long. ropeCount is a divisor
    // and must be at least 1. Near the end the target can fall below 0.
    _targetClip = static_cast<double>(clip - step);
  }
}

void RollerController::SplineReducer(SewingMachine* sewingMachine, SewingMachine::Rope& rope,
                                     int ropeCount, float time) {
  GetTargetValue(ropeCount);
  // An empty spool gives up its place: passing true clears the machine's reference to this roller.
  if (Clip() <= 0.0f || !splineRenderer) {
    StopRopeReduce(rope, true);
    return;
  }
  // A guide routine left from an earlier feed is stopped, or two would move the guide at once and
  // double its speed.
  if (rope.decreaseRoutine) StopRoutine(rope.decreaseRoutine);
  const engine::ObjectRef<SewingMachine> machine(sewingMachine);
  rope.decreaseRoutine = StartRoutine(RopeMover(machine));

  // This bare pointer leads into the machine, so the callback may use it only after the checked
  // reference shows the machine still exists.
  SewingMachine::Rope* place = &rope;
  _splineTween.Kill();
  _splineTween = engine::Tween::Float(Clip(), static_cast<float>(_targetClip), time,
                                      [this](float v) { SetClip(v); })
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete([this, machine, place] {
                       if (!TutorialPassed())
                         if (SaveManager* saves = SaveManager::Instance())
                           saves->ObjectTypeSplineClipByObjectType(objectName, Clip());
                       // The place lives in its machine: gone with it.
                       if (machine) StopRopeReduce(*place, false);
                       // Comes after StopRopeReduce, so the guide has stopped before an empty rope
                       // is disconnected. The machine may be null here, which RopeControl accepts.
                       RopeControl(machine.Get());
                     });
  rope.decreaseTween = _splineTween;
}

// Ends a feed where it stands. Clearing the target makes the next feed take a whole step from the
// current clip: with a step of 0.05, one stopped at 0.97 on its way to 0.95 aims at 0.92 next.
// With removed false the machine's place keeps its roller.
void RollerController::StopRopeReduce(SewingMachine::Rope& rope, bool removed) {
  _targetClip = 0.0;
  if (_splineTween.IsActive()) _splineTween.Kill();
  if (rope.decreaseRoutine) {
    StopRoutine(rope.decreaseRoutine);
    rope.decreaseRoutine = {};
  }
  if (removed) rope.rollerController.Reset();
}

engine::Routine RollerController::RopeMover(engine::ObjectRef<SewingMachine> machine) {
  for (;;) {
    engine::Transform* start = ropeStartPoint.Get();
    // A machine taken off the floor mid-cloth stops nobody's guide: it stops with it.
    if (!start || !machine) co_return;
    const float y = start->LocalPosition().y;
    // The way is set from the side the guide has left, not flipped, so a guide still outside after
    // one step keeps heading back instead of trembling at the limit. Inside the limits it keeps
    // its way, and the next feed goes on in the same direction.
    if (y < -1.2f || y > 0.8f) _goWay = y < -1.2f ? 1 : -1;
    // Read on each pass, so a change of machine speed takes effect during the feed.
    const float speed = machine->speed;
    // Along the guide's own up axis, by the frame's time: the same speed at any frame rate.
    start->Translate(start->Up() *
                     (engine::Time::DeltaTime() * 0.0225f * static_cast<float>(_goWay) * speed));
    co_await engine::WaitForSeconds(0.0001f);
  }
}

// ---- Running empty and refills ----------------------------------------------------------------

void RollerController::RopeControl(SewingMachine* sewingMachine) {
  if (Clip() > 0.0f) return;
  const SaveManager* saves = SaveManager::Instance();
  const int saved = saves ? saves->GetObjectTypeSplineCostByObjectType(objectName) : 0;
  // During the tutorial a saved part price stands: with a cost of 100 and 40 saved, 40 is due.
  // Once the tutorial is passed, or with 0 saved, the full 100 is due.
  _refillValue = TutorialPassed() || saved == 0 ? cost : saved;
  if (engine::GameObject* sign = refillUI.Get()) sign->SetActive(true);
  if (_isInfiniteRope) {
    // Refilled where it hangs: the rope stays on its machine.
    _splineTween.Kill();
    SetClip(1.0f);
    Refilled();
    return;
  }
  SetRefillText();
  _targetClip = 0.0;
  // The machine lets go first; AttachRopeToNull then pins the rope to the roller and clears the
  // saved link.
  if (sewingMachine) sewingMachine->Disconnect(splineRenderer.Get());
  AttachRopeToNull();
}

// The load-time counterpart of RopeControl, with no machine to leave. Here a saved price stands
// even after the tutorial: with 30 saved of 100, 30 is due.
void RollerController::EndTheRope() {
  SetClip(0.0f);
  _targetClip = 0.0;
  const SaveManager* saves = SaveManager::Instance();
  const int saved = saves ? saves->GetObjectTypeSplineCostByObjectType(objectName) : 0;
  _refillValue = saved != 0 ? saved : cost;
  // StartUp gets here before the infinite upgrade has been read, so the sign may show until
  // CheckUpgradesAtStart calls Refilled, which hides it.
  if (!_isInfiniteRope)
    if (engine::GameObject* sign = refillUI.Get()) sign->SetActive(true);
  SetRefillText();
  AttachRopeToNull();
}

void RollerController::Payment(int pay) {
  // A feed still running would write its own clip over the paid fill.
  _splineTween.Kill();
  // More than is left fills the spool and no further: neither a refill below 0 nor a fill
  // above a full spool is kept or saved.
  _refillValue = std::max(_refillValue - pay, 0);
  SetRefillText();
  // The spool fills in proportion to what has been paid (single precision, as saved). A
  // roller with no price is full at once.
  const float fill =
      cost > 0 ? std::clamp(static_cast<float>(cost - _refillValue) / static_cast<float>(cost),
                            0.0f, 1.0f)
               : 1.0f;
  // With a cost and refill of 200, a payment of 50 leaves 150 and fills the spool to 50 / 200 =
  // 0.25. Paying 200 more leaves 0, fills it to 1 and calls Refilled.
  SetClip(fill);
  if (SaveManager* saves = SaveManager::Instance())
    saves->ObjectTypeSplineCostByObjectType(objectName, fill, _refillValue);
  if (_refillValue <= 0) Refilled();
}

void RollerController::Refilled() {
  // Off and on again: an avatar standing in the trigger enters afresh and can take the rope.
  if (engine::Collider* collider = _collider.Get()) {
    collider->SetEnabled(false);
    // An earlier switch-on still waiting is cancelled, or it would cut this 0.1 s pause short.
    _colliderBack.Kill();
    const engine::ObjectRef<engine::Collider> back(collider);
    _colliderBack = engine::Tween::DelayedCall(
                        0.1f,
                        [back] {
                          if (engine::Collider* c = back.Get()) c->SetEnabled(true);
                        },
                        false)
                        .SetTarget(*this);
  }
  if (engine::GameObject* sign = refillUI.Get()) sign->SetActive(false);
  // The idle roller's mark pulses again.
  NodeAnim();

  const SaveManager* saves = SaveManager::Instance();
  if (!saves || saves->state.isInfiniteRopeOffered) return;
  // The offer is a rewarded one: only with a video to watch.
  if (GameAdvertisementManager* ads = GameAdvertisementManager::Instance())
    ads->HasRewarded(engine::Delegate<>::Bind<&RollerController::OfferInfiniteRope>(this), {});
}

void RollerController::OfferInfiniteRope() {
  SaveManager* saves = SaveManager::Instance();
  // Tested again because the flag belongs to the whole saved game: another roller may have made
  // the offer since Refilled asked.
  if (!saves || saves->state.isInfiniteRopeOffered) return;
  // The offer holds the avatar until its panel is closed: without a panel to close, it waits.
  const UIManager* ui = UIManager::Instance();
  if (!ui || !ui->InfiniteRopePanel) return;
  // The infinite-rope offer, once per saved game, at the first refill with an ad ready.
  saves->state.isInfiniteRopeOffered = true;
  // Saved before the panel opens, so the offer does not come back if the game ends while it is
  // showing.
  saves->Save();
  OfferLedger::Offered(OfferLedger::Kind::InfiniteRope);
  EventManager::Get<AvatarCanMove>().Execute(false);
  OpenPanel(Panel::Type::InfiniteRope);
}

// ---- Upgrades and offers ------------------------------------------------------------------------

int RollerController::SavedLevel(const std::shared_ptr<Upgrade>& upgrade) const {
  return upgrade ? upgrade->GetCurrentLevel(objectName) : 0;
}

void RollerController::ReturnFromOfferPanel() {
  if (UIManager* ui = UIManager::Instance(); ui && !UpgradeRopePanelOpen(*ui))
    ui->ReturnToPreviousPanel();
}

// Applies the saved capacity and infinite upgrades, at start-up and through CheckUpgrades. It
// first lets the avatar move again, which OfferInfiniteRope had stopped. A roller that is already
// infinite runs through the rest on each call and is filled again.
void RollerController::CheckUpgradesAtStart() {
  EventManager::Get<AvatarCanMove>().Execute(true);
  _capacityLevel = SavedLevel(updateCapacity);
  // Remembered so that the offer counts as taken only on the change from finite to infinite, not
  // on later calls.
  const bool wasInfinite = _isInfiniteRope;
  _isInfiniteRope = SavedLevel(updateInfiniteRope) > 0;
  if (!_isInfiniteRope) return;
  if (!wasInfinite && ropeOfferType == RopeOfferType::Infinite)
    OfferLedger::Taken(OfferLedger::Kind::InfiniteRope);

  ReturnFromOfferPanel();
  _splineTween.Kill();
  SetClip(1.0f);
  Refilled();
  engine::GameObject* badge = infiniteRopeOpenSprite.Get();
  // The badge tells the first pass from later ones, so it is tested before it is switched on. The
  // offer type is cleared only after the taken offer has been counted above.
  if (badge && !badge->ActiveSelf() && ropeOfferType == RopeOfferType::Infinite)
    ropeOfferType = RopeOfferType::None;
  if (badge) badge->SetActive(true);
  // The child hidden here is picked by position alone, so the order of the roller's children
  // matters.
  if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

void RollerController::CheckUpgrades() {
  CheckUpgradesAtStart();
  _offerLevel = SavedLevel(updateOffer);
  const GameDataManager* data = GameDataManager::instance();
  // Only the value-boost offer starts the boost: a capacity upgrade or the endless spool
  // comes through here too.
  if (ropeOfferType != RopeOfferType::IncreaseValue || _boostRunning) return;
  if (data && data->YarnPowerUpData().powerUpDuration > 0.0f)
    StartRoutine(
        OfferIncreaseStarted(updateOffer ? updateOffer->upgradeType : UpgradeType::RopeOffer,
                             objectName, data->YarnPowerUpData().powerUpDuration));
}

// Runs the whole value boost as one routine. The running object lives in the routine's frame, so
// it lasts across the wait until the boost is over.
engine::Routine RollerController::OfferIncreaseStarted(UpgradeType upgradeType,
                                                       Enums::ObjectName objName, float duration) {
  const OfferLedger::PowerUp running(OfferLedger::Kind::RopeValue);
  _boostRunning = true;
  // Serves BoostLeft only; the boost itself ends through the wait below.
  _boostEndsAt = engine::Time::GameTimeAsDouble() + duration;
  ReturnFromOfferPanel();
  const GameDataManager* data = GameDataManager::instance();
  // Multiplied from _firstValue, not from value, so boosts cannot build on each other: 10 with a
  // multiplier of 2 gives 20 each time.
  if (ropeOfferType == RopeOfferType::IncreaseValue && data)
    value = _firstValue * data->YarnPowerUpData().yarnValueMultiplier;
  if (RopeOfferValueIncrease* scheduler = _ropeOfferValueIncrease.Get())
    scheduler->valueIncreaseOn = true;

  co_await engine::WaitForSeconds(duration);

  _boostRunning = false;
  if (RopeOfferValueIncrease* scheduler = _ropeOfferValueIncrease.Get())
    scheduler->valueIncreaseOn = false;
  if (ropeOfferType == RopeOfferType::IncreaseValue) value = _firstValue;
  // The boost uses up its upgrade: the saved level is reset when the time is over.
  if (SaveManager* saves = SaveManager::Instance())
    saves->ResetUpgradeLevelByUpgradeType(upgradeType, objName);
}

float RollerController::BoostLeft() const {
  if (!_boostRunning) return 0.0f;
  // An end at 130 s read at 118.5 s gives 11.5. The lower bound covers the moment when the end has
  // passed but the routine has not yet resumed.
  return std::max(0.0f, static_cast<float>(_boostEndsAt - engine::Time::GameTimeAsDouble()));
}

void RollerController::CanShowOffer() {
  // A visible marker means an offer is already waiting, so it is opened by its type without a look
  // at the unlock count.
  if (engine::GameObject* popUp = offerPopUp.Get(); popUp && popUp->ActiveSelf()) {
    ShowOffer();
    return;
  }
  const RopeOfferValueIncrease* scheduler = _ropeOfferValueIncrease.Get();
  const GameDataManager* data = GameDataManager::instance();
  SaveManager* saves = SaveManager::Instance();
  if (!scheduler || !data || !saves) return;
  // If 3 ropes are needed, the third unlocked one qualifies; isRopeOffered keeps this path to once
  // per saved game.
  if (scheduler->unlockedRopes >= data->YarnPowerUpData().unlockAmountNeedForOffer &&
      !saves->state.isRopeOffered) {
    // The first value-boost offer, on the spot.
    ropeOfferType = RopeOfferType::IncreaseValue;
    OfferLedger::Offered(OfferLedger::Kind::RopeValue);
    ShowOffer();
    saves->state.isRopeOffered = true;
    saves->Save();
  }
}

void RollerController::ShowOffer() {
  if (engine::GameObject* popUp = offerPopUp.Get()) popUp->SetActive(false);
  // The type stays set after the panel opens, because CheckUpgrades reads it to tell which offer a
  // purchase belongs to.
  switch (ropeOfferType) {
    case RopeOfferType::IncreaseValue:
      OpenPanel(Panel::Type::OfferRope);
      // Also covers an offer opened from the marker, so CanShowOffer does not make its first offer
      // afterwards. This changes the state in memory without saving it.
      if (SaveManager* saves = SaveManager::Instance()) saves->state.isRopeOffered = true;
      break;
    case RopeOfferType::Infinite:
      OpenPanel(Panel::Type::InfiniteRope);
      break;
    case RopeOfferType::None:
      engine::Log::Debug("{}: no rope offer to show", EnumName(objectName));
      break;
  }
}

void RollerController::OpenPanel(Panel::Type panelType) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowPanel(panelType, false, false);
  // Asked for only after ShowPanel, so that the panel now current is the one whose container
  // receives this roller.
  if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
    if (UpgradesContainer* container = panel->GetUpgradesContainer()) container->Initialize(this);
}

}  // namespace game
