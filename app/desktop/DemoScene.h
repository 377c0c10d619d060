// A stand-in level for the front-end until the game's own levels load: a factory floor
// with a few machines, rollers and models, an avatar to walk with the joystick or the
// keys, a following camera, a money counter and a joystick area. The integrator replaces
// it with the real level.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Animator;
class FloatingJoystick;
class Text;
}  // namespace engine

namespace app {

// Walks its object on the floor from the joystick, each physics step.
class DemoAvatar : public engine::Component {
 public:
  float moveSpeed = 6.0f;
  // Keeps the avatar on the floor (half size of the walkable square).
  float floorHalfSize = 14.0f;

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::ObjectRef<engine::FloatingJoystick> _joystick;
  engine::ObjectRef<engine::Animator> _animator;
  float _heading = 0.0f;
};

// Holds the demo's money and shows it in the counter.
class DemoMoney : public engine::Component {
 public:
  int money = 1250;
  engine::ObjectRef<engine::Text> moneyText;

  void Add(int amount);
  void Start() override { Add(0); }
};

// Builds the demo level into the current world's active scene and sets the frame
// settings a game boot would (vsync off, 60 frames per second).
void BuildDemoScene();

}  // namespace app
