#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/SewingMachinePrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Model.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A box with an offset that differs on every axis, so a wrong component shows.
ClothBox* MakeBox(glm::vec3 increaseV = {0.1f, 0.2f, -0.3f}) {
  auto* box = engine::GameObject::Create("Box")->AddComponent<ClothBox>();
  box->increaseV = increaseV;
  return box;
}

ClothController* MakeCloth(const std::string& name) {
  return engine::GameObject::Create(name)->AddComponent<ClothController>();
}

// One step on a box: add a cloth by name, or take the top one and expect a name ("" for none).
struct BoxStep {
  char op;  // '+' add, '-' take
  std::string cloth;
  int countAfter;
};

struct BoxCase {
  const char* name;
  std::vector<BoxStep> steps;
};

// Last in, first out; an empty box gives nothing and stays empty; the next stack position is
// increaseV × the count at every moment.
TEST(ClothBox, TakesTheNewestFirstAndOffsetsTheNextPositionByTheCount) {
  const std::vector<BoxCase> cases = {
      {"empty box", {{'-', "", 0}}},
      {"A then B come back B, A, none",
       {{'+', "A", 1}, {'+', "B", 2}, {'-', "B", 1}, {'-', "A", 0}, {'-', "", 0}}},
      {"a cloth added after a take goes on top",
       {{'+', "A", 1}, {'+', "B", 2}, {'-', "B", 1}, {'+', "C", 2}, {'-', "C", 1}, {'-', "A", 0}}},
      {"three deep",
       {{'+', "A", 1}, {'+', "B", 2}, {'+', "C", 3}, {'-', "C", 2}, {'-', "B", 1}, {'-', "A", 0}}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    ClothBox* box = MakeBox();
    EXPECT_EQ(box->GetIncreaseV(), glm::vec3(0.0f));
    std::map<std::string, ClothController*> clothes;
    for (const BoxStep& step : c.steps) {
      if (step.op == '+') {
        clothes[step.cloth] = MakeCloth(step.cloth);
        box->AddNewCloth(clothes[step.cloth]);
      } else {
        ClothController* taken = box->RemoveCloth();
        EXPECT_EQ(taken, step.cloth.empty() ? nullptr : clothes[step.cloth]) << step.cloth;
      }
      EXPECT_EQ(box->ClothCount(), step.countAfter);
      const glm::vec3 expected = glm::vec3(0.1f, 0.2f, -0.3f) * static_cast<float>(step.countAfter);
      EXPECT_EQ(box->GetIncreaseV(), expected);
    }
  }
}

// A machine's box shows "FULL" exactly while it holds more than the 50 its machine sews into,
// and hides it again as soon as one is taken; a model's box has no sign.
TEST(ClothBox, AMachinesBoxShowsItsFullSignOnlyAboveFiftyClothes) {
  engine::World world;
  engine::GameObject* crate = nullptr;
  engine::GameObject* modelBox = nullptr;
  {
    engine::LifecycleBatch batch;
    crate = ClothBoxPrefab::Build({}, Placed{"ClothBox"}, nullptr, "ClothBox");
    modelBox = ClothBoxPrefab::Build({}, Placed{"ModelBox"}, nullptr, "ModelBox");
  }
  auto* box = crate->GetComponent<ClothBox>();
  ASSERT_TRUE(box->fullSign);
  EXPECT_FALSE(box->fullSign->ActiveSelf());
  for (int i = 0; i < ClothBox::kClothLimit; ++i) box->AddNewCloth(MakeCloth("C"));
  EXPECT_FALSE(box->IsFull());
  EXPECT_FALSE(box->fullSign->ActiveSelf());
  box->AddNewCloth(MakeCloth("C"));
  EXPECT_TRUE(box->IsFull());
  EXPECT_TRUE(box->fullSign->ActiveSelf());
  box->RemoveCloth();
  EXPECT_FALSE(box->fullSign->ActiveSelf());
  EXPECT_FALSE(modelBox->GetComponent<ClothBox>()->fullSign);
}

// A model's box finds its model among its parents when it first runs; a machine's box has none.
TEST(ClothBox, FindsTheModelItBelongsToWhenItFirstRuns) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* mannequin = nullptr;
  engine::GameObject* sewing = nullptr;
  {
    engine::LifecycleBatch batch;
    mannequin = ModelPrefab::Build({}, Placed{"Model1"}, nullptr);
    sewing = SewingMachinePrefab::Build({}, Placed{"Machine"}, nullptr);
  }
  ClothBox* modelBox = mannequin->GetComponentInChildren<ClothBox>();
  ClothBox* machineBox = sewing->GetComponentInChildren<ClothBox>();
  ASSERT_NE(modelBox, nullptr);
  ASSERT_NE(machineBox, nullptr);
  EXPECT_EQ(modelBox->GetModel(), nullptr);  // not before it runs
  loop.RunFrame(kFrame);
  EXPECT_EQ(modelBox->GetModel(), mannequin->GetComponent<Model>());
  EXPECT_EQ(machineBox->GetModel(), nullptr);
  machineBox->WearModel();  // nothing to dress: harmless
}

// A cloth destroyed while in a box (its scene went) reads as gone, never as freed memory.
TEST(ClothBox, ATopClothDestroyedWhileStackedIsTakenAsNothing) {
  engine::World world;
  engine::FrameLoop loop{world};
  ClothBox* box = MakeBox();
  ClothController* a = MakeCloth("A");
  ClothController* b = MakeCloth("B");
  box->AddNewCloth(a);
  box->AddNewCloth(b);
  engine::Destroy(&b->gameObject());
  loop.RunFrame(kFrame);
  EXPECT_EQ(box->RemoveCloth(), nullptr);
  EXPECT_EQ(box->RemoveCloth(), a);
}

}  // namespace
}  // namespace game
