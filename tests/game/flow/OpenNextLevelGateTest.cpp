/*
 * Drives the level-end gate by calling its trigger handler directly with tagged colliders, inside
 * a booted game. The scene records the calls the game makes, and the tests compare that record
 * with what the gate should cause. Reading the record also empties it, so each test reads it once
 * beforehand to discard what booting or a level change left there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/OpenNextLevelGate.h"
#include "game/ui/UIManager.h"
#include "support/BootedGame.h"

using namespace game;
using testsupport::BootedGame;

TEST(OpenNextLevelGate, OnlyThePlayerEndsTheLevel) {
  BootedGame scene;
  scene.Run(10);
  scene.Calls();
  OpenNextLevelGate* gate = engine::GameObject::Create("Gate")->AddComponent<OpenNextLevelGate>();
  engine::GameObject* customer = engine::GameObject::Create("Customer");
  customer->SetTag("Customer");
  engine::Collider* customerCollider = customer->AddComponent<engine::BoxCollider>();
  engine::GameObject* player = engine::GameObject::Create("Player");
  player->SetTag("Player");
  engine::Collider* playerCollider = player->AddComponent<engine::BoxCollider>();

  engine::LogCapture log;
  // The collider is logged even though its tag does not end the level.
  gate->OnTriggerEnter(*customerCollider);
  EXPECT_TRUE(log.Contains("Customer"));
  EXPECT_TRUE(scene.Calls().empty());

  gate->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(log.Contains("Player"));
  // The whole list is compared, so order matters: movement is locked before the completion is
  // reported.
  EXPECT_EQ(scene.Calls(), (std::vector<std::string>{"CanMove false", "LevelCompleted 0",
                                                     "Event stage_completed 0"}));
  EXPECT_EQ(scene.ui->GetTopPanelOrPopupType(), Panel::Type::Transition);
}

TEST(OpenNextLevelGate, DuringALevelChangeTheGateDoesNothing) {
  BootedGame scene;
  scene.Run(10);
  OpenNextLevelGate* gate = engine::GameObject::Create("Gate")->AddComponent<OpenNextLevelGate>();
  engine::GameObject* player = engine::GameObject::Create("Player");
  player->SetTag("Player");
  engine::Collider* playerCollider = player->AddComponent<engine::BoxCollider>();
  GameManager::ChangeNextScene();  // the debug key, say
  // Long enough for the change to be under way but not finished when the gate is touched.
  scene.Run(30);
  scene.Calls();
  gate->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(scene.Calls().empty());  // no avatar lock, no second completion
  // Lets the change finish, so the currency and level reflect a single completion.
  scene.Run(130);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 100);
  EXPECT_EQ(scene.ActiveLevel(), 3);
}
