// The boss's walking and its per-frame state machine. The first time it meets the player in
// a saved game it walks up to the avatar (ManagerAIApproachDuration seconds after it first
// runs), calls it to the office, walks back with the avatar following on its own (BossTours),
// and gives the order there; the avatar is held from the boss's arrival until two seconds
// after the order (BossArrived and Player::isPopUpOn). Every delay runs on real time.
//
// Walking: a walk starts only from a stopped agent unless it follows (the walk to the avatar
// re-aims every frame); arrival is judged on the floor plane, x and z each within 2.6.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/core/EnumNames.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class BossNavmesh : public engine::Component {
 public:
  // Values as stored.
  enum class Statue {
    Idle = 0,          // standing; the agent stays stopped
    MoveToPlayer = 1,  // walking up to the avatar
    TalkToPlayer = 2,  // has reached the avatar; calls it to the office
    MoveToOffice = 3,  // walking back to the office
    TheOffice = 4,     // in the office; gives the order
    Stay = 5,          // standing in the office, facing left
  };

  static constexpr const char* comeToMyRoom = "Come To My Room NOW!";
  static constexpr const char* officeGatherMaterial = "Collect Materials To My Office!";
  // The animator's walking flag.
  static const std::uint32_t Move;
  // IsEqualV3's distance: x and z each within 2.6.
  static constexpr float kReachDistance = 2.5f;
  // Real seconds: the walk up again after a popup held the avatar, the call before the tour,
  // the order's bubble, and the hold after the order.
  static constexpr float kPopupRetry = 6.0f;
  static constexpr float kTalkSeconds = 3.0f;
  static constexpr float kOrderBubbleSeconds = 10.0f;
  static constexpr float kReleaseSeconds = 2.0f;

  // Configured: the state the boss starts in (Idle at construction).
  Statue statue = Statue::Idle;
  engine::ObjectRef<engine::Transform> officePoint;
  engine::ObjectRef<engine::GameObject> speechBubble;
  engine::ObjectRef<engine::WorldText> speechText;

  engine::Transform* Target() const { return _target.Get(); }
  // The words on show, or empty while the bubble is hidden.
  const char* Saying() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Stop();
  void Walk(bool follow);
  bool Reached() const;
  void FacePoint(const glm::vec3& point);
  void FaceLeft();
  void Speak(const char* message);
  void HideBubble();
  // A delayed step on real time, dropped with the boss.
  void After(float seconds, void (BossNavmesh::*step)());
  void BeginApproach();
  void RetryApproach();
  void BeginTour();
  void ReleasePlayer();
  engine::Animator* Animator() const;

  engine::ObjectRef<engine::Transform> _target;
  engine::ObjectRef<engine::NavMeshAgent> _agent;
  engine::ObjectRef<engine::Animator> _animator;
  const char* _saying = nullptr;
  engine::Tween _facing;
  glm::vec3 _speechAngle{-45.0f, 180.0f, 0.0f};
  glm::vec3 _speechPosOffset{0.0f, 3.0f, 2.0f};
};

template <>
struct EnumTraits<BossNavmesh::Statue> {
  using E = BossNavmesh::Statue;
  static constexpr std::array<EnumEntry<E>, 6> entries{{
      {E::Idle, "Idle"},
      {E::MoveToPlayer, "MoveToPlayer"},
      {E::TalkToPlayer, "TalkToPlayer"},
      {E::MoveToOffice, "MoveToOffice"},
      {E::TheOffice, "TheOffice"},
      {E::Stay, "Stay"},
  }};
};

}  // namespace game
