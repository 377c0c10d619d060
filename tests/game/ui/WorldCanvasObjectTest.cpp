/*
 * Checks that a WorldCanvasObject added beside a Canvas has set that canvas's worldCamera by the
 * time AddComponent returns.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/WorldCanvasObject.h"

namespace game {
namespace {

TEST(WorldCanvasObject, GivesItsCanvasTheMainCameraAtCreation) {
  engine::World world;
  // An untagged camera comes first, so picking whichever camera was made first would fail the
  // test.
  engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  engine::GameObject* main = engine::GameObject::Create("Main");
  main->SetTag("MainCamera");
  auto* camera = main->AddComponent<engine::Camera>();
  engine::GameObject* label = engine::GameObject::Create("Label");
  auto* canvas = label->AddComponent<engine::Canvas>();
  label->AddComponent<WorldCanvasObject>();
  EXPECT_EQ(canvas->worldCamera.Get(), camera);
}

}  // namespace
}  // namespace game
