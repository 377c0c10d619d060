#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/EventBus.h"
#include "game/player/Player.h"
#include "game/player/PlayerFollow.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerNavMeshMover.h"
#include "game/player/PlayerState.h"

using namespace game;

namespace {

// Fixed step, so frame counts convert directly to time: 60 frames are one second, and at 5 units
// per second each frame covers about 0.083 units.
constexpr float kFrame = 1.0f / 60.0f;

// An avatar on an open floor with the HUD's joystick, driven by pointer input as the
// front-end would feed it (a 1000 x 1000 screen: the knob travels 90 px).
class PlayerMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input().SetScreenSize({1000, 1000});
    {
      engine::LifecycleBatch batch;
      auto* stickObject = engine::GameObject::Create("Joystick");
      joystick = stickObject->AddComponent<engine::FloatingJoystick>();
      avatar = engine::GameObject::Create("Avatar");
      avatar->SetTag("Player");
      avatar->AddComponent<engine::Rigidbody>();
      avatar->AddComponent<engine::CircleCollider>()->radius = 0.4f;
      avatar->AddComponent<PlayerState>();
      movement = avatar->AddComponent<PlayerJoystickMovement>();
      // The distances expected below follow from this speed, for example 30 dragged frames give 30
      // / 60 * 5 = 2.5 units.
      movement->moveSpeed = 5.0f;
      avatar->AddComponent<Player>();
      animator = engine::GameObject::Create("Body", &avatar->transform())
                     ->AddComponent<engine::Animator>();
    }
    // The avatar is up (its Start frees the joystick) before any finger goes down.
    loop.RunFrame(kFrame);
  }

  engine::InputState& input() { return engine::InputState::Current(); }
  // One frame of a finger held at `offset` (knob radii) from where it went down.
  // A new finger goes down in a frame of its own (the base appears under it), then drags.
  void Hold(glm::vec2 offset, int frames = 1) {
    if (!_down) {
      loop.RunFrame(kFrame, [&](engine::InputState& in) { in.PointerDown(1, kCentre); });
      _down = true;
    }
    // The finger stays down when this returns, so consecutive Hold calls are one continuous drag;
    // only a Lift in between makes the next call press again.
    for (int i = 0; i < frames; ++i) {
      loop.RunFrame(kFrame,
                    [&](engine::InputState& in) { in.PointerMove(1, kCentre + offset * 90.0f); });
    }
  }
  // The release is sent in the first frame only. Further frames, or a call with no finger down,
  // just let time pass without input.
  void Lift(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      loop.RunFrame(kFrame, [&](engine::InputState& in) {
        if (_down) in.PointerUp(1, kCentre);
      });
      _down = false;
    }
  }
  glm::vec3 Position() const { return avatar->transform().Position(); }
  float Yaw() const { return avatar->transform().EulerAngles().y; }

  static constexpr glm::vec2 kCentre{500, 500};
  engine::World world;
  // Must stay declared after world, since members are constructed in declaration order and the
  // loop is built from it.
  engine::FrameLoop loop{world};
  engine::FloatingJoystick* joystick = nullptr;
  engine::GameObject* avatar = nullptr;
  PlayerJoystickMovement* movement = nullptr;
  engine::Animator* animator = nullptr;
  // Tracks whether finger 1 is pressed, so that Hold knows when to send a press and Lift when to
  // send a release.
  bool _down = false;
};

}  // namespace

TEST_F(PlayerMovementTest, PlayerHandsOutTheAvatarsComponents) {
  loop.RunFrame(kFrame);
  ASSERT_EQ(Player::Instance(), avatar->GetComponent<Player>());
  EXPECT_EQ(Player::Instance()->PlayerJoystickMovement(), movement);
  EXPECT_EQ(Player::Instance()->AvatarAnimator(), animator);
  EXPECT_NE(Player::Instance()->PhysicsBody(), nullptr);
  EXPECT_NE(Player::Instance()->PlayerState(), nullptr);
}

TEST_F(PlayerMovementTest, DragMovesAtMoveSpeedFacingTheDirectionThenRestKeepsTheFacing) {
  // 61 dragged frames give 61 / 60 * 5 = 5.08 units, inside the 0.2 tolerance around 5.
  Hold({0, 1}, 61);  // forward (screen up) for a little over a second
  EXPECT_NEAR(Position().z, 5.0f, 0.2f);
  EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
  EXPECT_NEAR(movement->CurrentSpeed(), 5.0f, 1e-3f);
  // The animator gets speed as a fraction of moveSpeed here: 5 of 5 reads as 1.
  EXPECT_NEAR(animator->GetFloat("MoveSpeed"), 1.0f, 1e-3f);

  Hold({1, 0}, 30);  // right: yaw +90 turns forward towards +x
  EXPECT_NEAR(Yaw(), 90.0f, 0.01f);
  EXPECT_GT(Position().x, 2.0f);

  // The extra frames let the avatar come to a halt before its resting position is sampled.
  Lift(3);
  const glm::vec3 stopped = Position();
  Lift(30);
  EXPECT_EQ(movement->CurrentSpeed(), 0.0f);
  EXPECT_NEAR(glm::distance(Position(), stopped), 0.0f, 1e-4f);
  EXPECT_NEAR(Yaw(), 90.0f, 0.01f);  // last facing kept
}

TEST_F(PlayerMovementTest, ATinyDeflectionCountsAsRest) {
  joystick->deadZone = 0.0f;  // let the joystick report it, so the avatar's own threshold decides
  // Turns the avatar away from yaw 0 first, so a facing that was reset at rest would show up.
  Hold({1, 0}, 10);
  const float yaw = Yaw();
  const glm::vec3 before = Position();
  joystick->Release();
  input().SetGamepadConnected(true);
  input().SetGamepadLeftStick({0.0005f, 0.0005f});
  Lift();
  loop.RunFrames(30, kFrame);
  // Proves the tiny deflection got through the joystick; without this, the checks below would also
  // pass with no input at all.
  EXPECT_NEAR(joystick->Horizontal(), 0.0005f, 1e-6f);
  EXPECT_EQ(movement->CurrentSpeed(), 0.0f);
  // A single further frame at full speed would cover 0.083 units, far beyond this tolerance.
  EXPECT_NEAR(glm::distance(Position(), before), 0.0f, 1e-3f);
  EXPECT_NEAR(Yaw(), yaw, 0.01f);
}

TEST_F(PlayerMovementTest, WhileLockedInputIsIgnoredAndTheAvatarDoesNotSlide) {
  Hold({0, 1}, 20);
  movement->CanMove(false);
  EXPECT_FALSE(movement->canMove());
  // Read before another frame runs, so the lock itself has to zero the walk animation.
  EXPECT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
  const glm::vec3 locked = Position();
  Hold({0, 1}, 60);  // the finger is still down and dragging
  EXPECT_NEAR(glm::distance(Position(), locked), 0.0f, 1e-4f);
  EXPECT_EQ(movement->CurrentSpeed(), 0.0f);

  movement->CanMove(true);
  Hold({0, 1}, 30);  // the lock released the joystick: this finger no longer steers it
  EXPECT_NEAR(glm::distance(Position(), locked), 0.0f, 1e-4f);
  // Clears the pressed state, which makes the following Hold send a real press rather than another
  // move.
  Lift();
  Hold({0, 1}, 30);  // a new press does
  EXPECT_GT(Position().z, locked.z + 1.0f);
}

// The boss's arrival and the level change's lock reach the avatar as events.
TEST_F(PlayerMovementTest, TheBossAndLevelChangeEventsLockAndFree) {
  loop.RunFrame(kFrame);
  struct Case {
    const char* name;
    void (*raise)(bool);
  };
  // Captureless lambdas convert to the plain function pointer in Case. The bool is the new
  // permission to move: false locks, true frees.
  const Case cases[] = {
      {"BossArrived", [](bool value) { EventManager::Get<BossArrived>().Execute(value); }},
      {"AvatarCanMove", [](bool value) { EventManager::Get<AvatarCanMove>().Execute(value); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.raise(false);
    EXPECT_FALSE(movement->canMove());
    c.raise(true);
    EXPECT_TRUE(movement->canMove());
    avatar->SetActive(false);  // unsubscribed while disabled
    // Raised while the avatar is inactive and still free to move, so a lock that got through would
    // be seen after reactivation.
    c.raise(false);
    avatar->SetActive(true);
    EXPECT_TRUE(movement->canMove());
  }
}

TEST_F(PlayerMovementTest, AWallStopsTheAvatar) {
  auto* wall = engine::GameObject::Create("Wall");
  wall->transform().SetPosition({0, 0, 3});
  wall->AddComponent<engine::BoxCollider>()->size = {10, 2, 0.5f};
  Hold({0, 1}, 180);
  // The near face is at 3 - 0.25 = 2.75 and the avatar's radius is 0.4, so its centre stops near
  // 2.35; 0.05 is slack. Unblocked, 180 frames would carry it 15 units.
  EXPECT_LT(Position().z, 3.0f - 0.25f - 0.4f + 0.05f);
  // Shows that it actually reached the wall instead of stopping early.
  EXPECT_GT(Position().z, 2.0f);
}

TEST_F(PlayerMovementTest, FollowerKeepsItsOffsetWithoutTurning) {
  engine::GameObject* sign = nullptr;
  {
    engine::LifecycleBatch batch;
    sign = engine::GameObject::Create("StackFull", &avatar->transform());
    sign->transform().SetLocalPosition({0, 2.5f, 0});
    sign->AddComponent<PlayerFollow>()->player = avatar;
  }
  // The follower has already left its parent when the batch closes, with no frame run, so the
  // avatar's rotation cannot reach it through the hierarchy.
  EXPECT_EQ(sign->transform().Parent(), nullptr);
  Hold({1, 0}, 30);
  const glm::vec3 p = sign->transform().Position();
  EXPECT_NEAR(p.x, Position().x, 1e-3f);
  EXPECT_NEAR(p.y, 2.5f, 1e-3f);
  // The test sets no rotation on the sign, so this tilt comes from the follower, and yaw stays 0
  // although the avatar has turned to 90.
  EXPECT_NEAR(sign->transform().EulerAngles().x, 30.0f, 0.01f);
  EXPECT_NEAR(sign->transform().EulerAngles().y, 0.0f, 0.01f);
}

TEST_F(PlayerMovementTest, DuringTheBossTourTheAvatarWalksBehindTheBossShowingAFixedWalk) {
  engine::NavMeshGeometry floor;
  floor.AddFloor({-10, -10}, {10, 10});
  // The floor is baked before the agent is added, and spans 20 by 20 units around the origin,
  // covering both avatar and boss.
  ASSERT_TRUE(world.GetSystem<engine::NavigationSystem>().Bake(floor));
  auto* boss = engine::GameObject::Create("Boss");
  boss->transform().SetPosition({0, 0, 6});
  PlayerNavMeshMover* mover = nullptr;
  {
    engine::LifecycleBatch batch;
    auto* agent = avatar->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2.0f;
    mover = avatar->AddComponent<PlayerNavMeshMover>();
    mover->boss = &boss->transform();
  }
  loop.RunFrame(kFrame);
  EventManager::Get<BossArrived>().Execute(false);  // locked, turned to the boss
  EventManager::Get<BossTours>().Execute(true);
  loop.RunFrames(60, kFrame);
  // A constant, not a speed ratio: the agent's 2 over moveSpeed 5 would give 0.4.
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.3f);
  EXPECT_GT(Position().z, 1.0f);   // following
  EXPECT_NEAR(Yaw(), 0.0f, 1.0f);  // facing the boss ahead

  EventManager::Get<BossTours>().Execute(false);
  // Ending the tour clears the walk at once, before any frame. Movement stays locked until
  // BossArrived is raised with true.
  EXPECT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
  const glm::vec3 arrived = Position();
  loop.RunFrames(30, kFrame);
  EXPECT_NEAR(glm::distance(Position(), arrived), 0.0f, 0.05f);

  EventManager::Get<BossArrived>().Execute(true);
  EXPECT_TRUE(movement->canMove());
  Hold({0, 1}, 30);  // the joystick drives it again
  EXPECT_GT(Position().z, arrived.z + 1.0f);
}
