/*
 * Runs the boss's visit as a state machine: Update acts on the current state, and a state that has
 * to wait parks in Idle or Stay while a delayed call carries on. The walking target is first the
 * avatar and then the office point, so the same walking and arrival code serves both legs. The
 * avatar is held and led through events and its popup flag. The saved visited flag, set on
 * reaching the office, keeps the approach from being repeated.
 */
#include "game/boss/BossNavmesh.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/GameDataManager.h"
#include "game/core/EasyMethods.h"
#include "game/core/EventBus.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerNavMeshMover.h"

namespace game {

const std::uint32_t BossNavmesh::Move = engine::Animator::StringToHash("Move");

namespace {

// Without a save manager the visit counts as not yet made.
bool Visited() {
  const SaveManager* saves = SaveManager::Instance();
  return saves && saves->state.isBossVisitedPlayer;
}

void SetPopUp(bool on) {
  if (Player* player = Player::Instance()) player->isPopUpOn = on;
}

bool PopUpOn() {
  const Player* player = Player::Instance();
  return player && player->isPopUpOn;
}

}  // namespace

engine::Animator* BossNavmesh::Animator() const {
  return _animator.Get();
}

const char* BossNavmesh::Saying() const {
  // Hiding the bubble leaves the last words stored, so the bubble's active state decides whether
  // they count.
  const engine::GameObject* bubble = speechBubble.Get();
  return bubble && bubble->ActiveSelf() && _saying ? _saying : "";
}

void BossNavmesh::Start() {
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (Player* player = Player::Instance()) {
    // With no player the target stays null: Walk then does nothing and Reached stays false, so the
    // approach can't complete.
    _target = &player->transform();
    // The avatar walks behind this boss during the tour.
    if (auto* mover = player->gameObject().GetComponent<PlayerNavMeshMover>())
      mover->boss = &transform();
  }
  // The bubble stays in the world where each Speak puts it, not on the walking boss.
  if (engine::GameObject* bubble = speechBubble.Get()) {
    bubble->transform().SetParent(nullptr, true);
    bubble->SetActive(false);
  }
  if (!Visited()) {
    const GameDataManager* data = GameDataManager::instance();
    After(data ? data->ManagerAIApproachDuration() : 0.0f, &BossNavmesh::BeginApproach);
  }
}

void BossNavmesh::OnDisable() {
  // A turn under way would otherwise go on rotating a disabled boss.
  _facing.Kill();
}

void BossNavmesh::OnDestroy() {
  // The bubble was left in the world on its own: it goes with its boss.
  if (engine::GameObject* bubble = speechBubble.Get();
      bubble && bubble->transform().Parent() != &transform())
    engine::Destroy(bubble);
}

void BossNavmesh::After(float seconds, void (BossNavmesh::*step)()) {
  // The call holds a reference, not a bare pointer, so a step that comes due after the boss is
  // gone does nothing. No handle is kept, so a step must suit whatever state it finds when it
  // fires.
  const engine::ObjectRef<BossNavmesh> self(this);
  engine::Tween::DelayedCall(seconds, [self, step] {
    if (BossNavmesh* me = self.Get()) (me->*step)();
  }).SetTarget(*this);
}

// ---- Walking primitives -------------------------------------------------------------------

void BossNavmesh::Stop() {
  engine::NavMeshAgent* agent = _agent.Get();
  // Idle and Stay call this every frame; the early return leaves the animator alone once the boss
  // stands.
  if (!agent || agent->IsStopped()) return;
  agent->SetStopped(true);
  if (engine::Animator* a = Animator()) a->SetBool(Move, false);
}

// Without follow, the destination is set only when the agent is stopped. The boss must therefore
// have been stopped before the office walk, or he would keep heading for the avatar's last
// position.
void BossNavmesh::Walk(bool follow) {
  engine::NavMeshAgent* agent = _agent.Get();
  engine::Transform* target = _target.Get();
  if (!agent || !target) return;
  if (!agent->IsStopped() && !follow) return;  // a walk under way keeps its destination
  // Ends a turn still running, so it doesn't compete with the agent over the heading.
  _facing.Kill();
  agent->SetStopped(false);
  if (engine::Animator* a = Animator()) a->SetBool(Move, true);
  agent->SetDestination(target->Position());
}

bool BossNavmesh::Reached() const {
  const engine::Transform* target = _target.Get();
  return target &&
         EasyMethods::IsEqualV3(transform().Position(), target->Position(), kReachDistance);
}

void BossNavmesh::FacePoint(const glm::vec3& point) {
  glm::vec3 d = point - transform().Position();
  // Height is dropped so the boss turns without tilting. A point straight above or below then
  // leaves no direction, and he keeps his heading.
  d.y = 0.0f;
  if (glm::dot(d, d) < 1e-8f) return;
  _facing.Kill();
  // Yaw 0 looks along +z, hence x before z: a point due +x gives 90 degrees.
  transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
}

void BossNavmesh::FaceLeft() {
  const float yaw = transform().EulerAngles().y;
  // The remainder folds the difference into -180 to 180, so -90 and 270 count as the same heading.
  // A yaw of 269.5 gives -0.5 and is left alone; a yaw of 0 gives 90 and starts the turn.
  if (std::abs(std::remainder(yaw - 270.0f, 360.0f)) <= 1.0f) return;
  if (_facing.IsActive()) return;  // turning there already
  _facing = engine::DORotate(transform(), {0.0f, -90.0f, 0.0f}, 1.0f);
}

void BossNavmesh::Speak(const char* message) {
  engine::GameObject* bubble = speechBubble.Get();
  if (!bubble) return;
  bubble->SetActive(true);
  bubble->transform().SetEulerAngles(_speechAngle);
  bubble->transform().SetPosition(transform().Position() + _speechPosOffset);
  // Only the pointer is kept, so the message must outlive its display; the string constants passed
  // here do.
  _saying = message;
  if (engine::WorldText* text = speechText.Get()) text->text = message;
  engine::Log::Info("Boss: \"{}\"", message);
}

void BossNavmesh::HideBubble() {
  if (engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(false);
}

// ---- Timed steps --------------------------------------------------------------------------

void BossNavmesh::BeginApproach() {
  // A boss configured to walk up at once may have made the visit meanwhile.
  if (!Visited()) statue = Statue::MoveToPlayer;
}

void BossNavmesh::RetryApproach() {
  // Needs no check of the visited flag, since the MoveToPlayer state makes it first.
  statue = Statue::MoveToPlayer;
}

void BossNavmesh::BeginTour() {
  EventManager::Get<BossTours>().Execute(true);
  HideBubble();
  statue = Statue::MoveToOffice;
}

void BossNavmesh::ReleasePlayer() {
  // Undoes the hold from TalkToPlayer, which set the popup flag and sent BossArrived with false.
  SetPopUp(false);
  if (engine::Transform* target = _target.Get()) FacePoint(target->Position());
  EventManager::Get<BossArrived>().Execute(true);
}

// ---- The state machine --------------------------------------------------------------------

void BossNavmesh::Update() {
  switch (statue) {
    case Statue::Idle:
      Stop();
      break;
    case Statue::MoveToPlayer:
      // With the visit already saved, the boss gives the order from where he stands, without
      // walking.
      if (Visited()) {
        statue = Statue::TheOffice;
        break;
      }
      Walk(true);
      if (Reached()) {
        // The popup flag is also what the boss sets himself, so it must be tested before
        // TalkToPlayer raises it.
        if (PopUpOn()) {
          // A popup holds the avatar: wait, then walk up again.
          statue = Statue::Idle;
          After(kPopupRetry, &BossNavmesh::RetryApproach);
        } else {
          Stop();
          if (engine::Transform* target = _target.Get()) FacePoint(target->Position());
          statue = Statue::TalkToPlayer;
        }
      }
      break;
    case Statue::TalkToPlayer:
      SetPopUp(true);
      // Switched before the tour begins, so the next walk and arrival test are about the office.
      _target = officePoint;
      EventManager::Get<BossArrived>().Execute(false);
      Speak(comeToMyRoom);
      // Leaves this state at once so the call is made a single time; BeginTour resumes the visit 3
      // seconds later.
      statue = Statue::Idle;
      After(kTalkSeconds, &BossNavmesh::BeginTour);
      break;
    case Statue::MoveToOffice:
      Walk(false);
      if (Reached()) {
        if (engine::Transform* office = officePoint.Get()) FacePoint(office->Position());
        EventManager::Get<BossTours>().Execute(false);
        if (SaveManager* saves = SaveManager::Instance()) {
          // Saved on arrival, not at the first meeting: a game left during the walk has the boss
          // come again.
          saves->state.isBossVisitedPlayer = true;
          saves->Save();
        }
        statue = Statue::TheOffice;
      }
      break;
    case Statue::TheOffice:
      Speak(officeGatherMaterial);
      // Both delays start in the same frame: the avatar is released after 2 seconds, while the
      // bubble stays until 10.
      After(kOrderBubbleSeconds, &BossNavmesh::HideBubble);
      After(kReleaseSeconds, &BossNavmesh::ReleasePlayer);
      statue = Statue::Stay;
      break;
    case Statue::Stay:
      Stop();
      FaceLeft();
      break;
  }
}

}  // namespace game
