#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/core/PoolManager.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  return glm::length(a - b) < eps;
}

// A machine turned and moved off the origin, its box in front, and the path from the sewing
// spot over the box's rim into it: all in the machine's space.
struct DropFixture {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* machine = nullptr;
  ClothBox* box = nullptr;
  const std::vector<glm::vec3> path = {
      {0.2f, 1.2f, -0.1f}, {0.2f, 1.2f, -1.2f}, {0.0f, 0.8f, -1.9f}, {0.0f, 0.1f, -1.9f}};

  DropFixture() {
    engine::LifecycleBatch batch;
    machine = engine::GameObject::Create("Machine");
    machine->transform().SetPosition({3.0f, 0.0f, -2.0f});
    machine->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject* crate = engine::GameObject::Create("ClothBox", &machine->transform());
    crate->transform().SetLocalPosition({0.0f, 0.0f, -1.9f});
    box = crate->AddComponent<ClothBox>();
    box->increaseV = {0.0f, 0.1f, 0.0f};
  }

  // A garment on the sewing spot, its path copied from the machine's as the machine does.
  ClothController* NewCloth() {
    engine::GameObject* go = engine::Instantiate(
        [](engine::Transform* parent) {
          return GarmentPrefab::Build(Enums::ClothType::Tshirt, Pools::Types::Tshirt, parent);
        },
        &machine->transform());
    go->transform().SetLocalPosition({0.2f, 0.9f, -0.1f});
    auto* cloth = go->GetComponent<ClothController>();
    for (std::size_t i = 0; i < path.size(); ++i) cloth->waypoints[i] = path[i];
    return cloth;
  }
};

// The drop takes its time and lands on top of the stack: the n-th cloth (from 0) at the path's
// end plus n × increaseV, counted by the box only when it lands, passing the path's corners.
TEST(ClothController, DropsAlongTheMachinesPathOntoTheTopOfTheStack) {
  DropFixture f;
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ClothController* cloth = f.NewCloth();
    cloth->FinishSewing(0.8f, *f.box);
    EXPECT_EQ(cloth->ClothMaterial()->GetFloat("_tile"), GarmentPrefab::kEndTile);
    EXPECT_TRUE(cloth->GarmentAnimator()->IsTriggerSet(ClothController::kDropId));
    float closestToCorner = 1e9f;
    for (int frame = 0; frame < 47; ++frame) {
      f.loop.RunFrame(kFrame);
      closestToCorner =
          std::min(closestToCorner, glm::length(cloth->transform().LocalPosition() - f.path[1]));
    }
    EXPECT_EQ(f.box->ClothCount(), n);  // 0.78 s: still in the air
    EXPECT_LT(closestToCorner, 0.15f);
    f.loop.RunFrames(2, kFrame);
    ASSERT_EQ(f.box->ClothCount(), n + 1);
    EXPECT_EQ(f.box->clothList.back().Get(), cloth);
    EXPECT_TRUE(Near(cloth->transform().LocalPosition(),
                     f.path.back() + glm::vec3(0.0f, 0.1f, 0.0f) * static_cast<float>(n)));
    EXPECT_EQ(cloth->transform().Parent(), &f.machine->transform());  // until a carrier takes it
  }
}

// A box that goes while a cloth is in the air (its level unloads) is not reached when the
// cloth lands.
TEST(ClothController, ADropIntoABoxThatWasDestroyedMeanwhileLandsNowhere) {
  DropFixture f;
  ClothController* cloth = f.NewCloth();
  cloth->FinishSewing(0.8f, *f.box);
  f.loop.RunFrames(20, kFrame);
  engine::Destroy(&f.box->gameObject());
  f.loop.RunFrames(40, kFrame);
  EXPECT_TRUE(Near(cloth->transform().LocalPosition(), f.path.back()));
}

// A garment back in its pool and taken again looks unsewn: "_tile" at initialTile, no logo, no
// yarn texture, its main garment shown at scale 1, animator on, colour kinds sorted.
TEST(ClothController, AGarmentTakenFromItsPoolAgainIsReset) {
  engine::World world;
  PoolManager* pm = nullptr;
  {
    engine::LifecycleBatch batch;
    pm = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GarmentPrefab::AddPools(pm->pools, 1);
  }
  engine::GameObject* first = pm->Spawn(Pools::Types::Dress, glm::vec3(1.0f, 0.9f, 2.0f));
  ASSERT_NE(first, nullptr);
  auto* cloth = first->GetComponent<ClothController>();
  ASSERT_NE(cloth->ClothMaterial(), nullptr);
  EXPECT_EQ(cloth->ClothMaterial()->GetFloat("_tile"), GarmentPrefab::kInitialTile);

  // Sewn, stamped, carried and worn…
  engine::Material& mat = *cloth->ClothMaterial();
  mat.SetFloat("_tile", 3.0f);
  mat.SetTexture("_logo", "BrandLogo");
  mat.SetTexture("_texture", "StripedYarn");
  cloth->waypoints[0] = {4.0f, 5.0f, 6.0f};
  cloth->ropeColorTypeList = {Pools::RopeColorType::Red, Pools::RopeColorType::Blue,
                              Pools::RopeColorType::Green};
  cloth->mainCloth->transform().SetLocalScale(glm::vec3(0.4f));
  cloth->mainCloth->SetActive(false);
  cloth->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
  pm->Despawn(Pools::Types::Dress, first);
  EXPECT_FALSE(cloth->GarmentAnimator()->Enabled());
  EXPECT_TRUE(Near(cloth->transform().Position(), {4.0f, 5.0f, 6.0f}));

  engine::GameObject* again = pm->Spawn(Pools::Types::Dress, glm::vec3(0.0f));
  ASSERT_EQ(again, first);  // one copy in the pool: the same garment
  EXPECT_EQ(mat.GetFloat("_tile"), GarmentPrefab::kInitialTile);
  EXPECT_EQ(mat.GetTexture("_logo"), GarmentPrefab::kNoLogo);
  EXPECT_EQ(mat.GetTexture("_texture"), "");
  EXPECT_TRUE(cloth->mainCloth->ActiveSelf());
  EXPECT_EQ(cloth->mainCloth->transform().LocalScale(), glm::vec3(1.0f));
  EXPECT_LT(engine::AngleBetween(cloth->transform().Rotation(),
                                 engine::QuatFromEuler({0.0f, 180.0f, 0.0f})),
            0.01f);
  EXPECT_TRUE(cloth->GarmentAnimator()->Enabled());
  EXPECT_EQ(cloth->ropeColorTypeList, (std::vector<Pools::RopeColorType>{
                                          Pools::RopeColorType::Blue, Pools::RopeColorType::Green,
                                          Pools::RopeColorType::Red}));
}

// The pattern speed by rope count: 0 leaves it, 1 / 2 / 3 set 0 / 0.1 / 0.5, anything else
// leaves it and says so.
TEST(ClothController, SetsThePatternSpeedByRopeCount) {
  struct Case {
    int ropes;
    float expected;
    bool logged;
  };
  const Case cases[] = {{0, 7.0f, false}, {1, 0.0f, false}, {2, 0.1f, false},
                        {3, 0.5f, false}, {4, 7.0f, true},  {-1, 7.0f, true}};
  engine::World world;
  engine::GameObject* go = engine::Instantiate([](engine::Transform* parent) {
    return GarmentPrefab::Build(Enums::ClothType::Hat, Pools::Types::Hat, parent);
  });
  auto* cloth = go->GetComponent<ClothController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ropes);
    cloth->ClothMaterial()->SetFloat("_pattern_anim_speed", 7.0f);
    engine::LogCapture log;
    cloth->SetShaderSpeed(c.ropes);
    EXPECT_FLOAT_EQ(cloth->ClothMaterial()->GetFloat("_pattern_anim_speed"), c.expected);
    EXPECT_EQ(log.Contains("Rope Count Wrong!!  RopeCount:" + std::to_string(c.ropes)), c.logged);
  }
}

// A new material goes on every part of the garment, and the cloth's look is read from it.
TEST(ClothController, ChangeMaterialDressesTheWholeGarment) {
  engine::World world;
  engine::GameObject* go = engine::Instantiate([](engine::Transform* parent) {
    return GarmentPrefab::Build(Enums::ClothType::Pant, Pools::Types::Pant, parent);
  });
  auto* cloth = go->GetComponent<ClothController>();
  auto boss = std::make_shared<engine::Material>("BossCloth");
  cloth->ChangeMaterial(boss);
  for (auto* part : cloth->mainCloth->GetComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_EQ(part->sharedMaterial(), boss);
  EXPECT_EQ(cloth->ClothMaterial(), boss.get());
}

}  // namespace
}  // namespace game
