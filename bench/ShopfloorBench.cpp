// Shop floor costs: one whole sale on a model (a cloth delivered, worn, sold, its money thrown
// onto the pile and collected again), and the frame of a floor of dressed models.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/core/PoolManager.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/MoneyNotePrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Floor {
  engine::World world;
  engine::FrameLoop loop{world};
  game::PoolManager* pools = nullptr;
  std::vector<game::Model*> models;

  explicit Floor(int count) {
    engine::Log::Get().set_level(spdlog::level::off);
    std::vector<engine::GameObject*> roots;
    {
      engine::LifecycleBatch batch;
      pools = engine::GameObject::Create("Pools")->AddComponent<game::PoolManager>();
      game::GarmentPrefab::AddPools(pools->pools, 2 * count);
      game::MoneyNotePrefab::AddPool(pools->pools, 8 * count);
      for (int i = 0; i < count; ++i) {
        game::ModelPrefab::Config config;
        config.model.takeClothTime = 0.0f;  // worn on the next frame
        roots.push_back(game::ModelPrefab::Build(
            config, game::Placed{"Model", {4.0f * static_cast<float>(i), 0.0f}}, nullptr));
      }
    }
    loop.RunFrame(kFrame);
    for (engine::GameObject* root : roots) models.push_back(root->GetComponent<game::Model>());
  }

  // A cloth of `kind` into the model's box, as a carrier drops it.
  void Deliver(game::Model& model, game::Enums::ClothType kind) {
    engine::GameObject* go = pools->Spawn(game::GarmentPrefab::PoolTypeOf(kind));
    auto* cloth = go->GetComponent<game::ClothController>();
    cloth->value = 25;
    model.GetClothBox()->AddNewCloth(cloth);
    model.GetClothBox()->WearModel();
  }
};

// Delivered, worn (one frame), sold; its 25 thrown on the pile as 10, 10 and 5 and collected;
// the cloth and the notes back in their pools.
void BM_ModelSaleCycle(benchmark::State& state) {
  Floor floor(1);
  game::Model& model = *floor.models[0];
  game::MoneyBox& pile = *model.moneyBox;
  for (auto _ : state) {
    floor.Deliver(model, game::Enums::ClothType::Tshirt);
    floor.loop.RunFrame(kFrame);
    game::ClothController* sold = model.TakeCloth();
    for (const int worth : {10, 10, 5}) {
      engine::GameObject* note = floor.pools->Spawn(game::Pools::Types::Money, &pile.transform());
      pile.AddNewMoney(note, worth);
      note->transform().SetLocalPosition(pile.GetPoint());
    }
    for (game::MoneyBox::MoneyStruct piece = pile.RemoveMoney(); piece.value > 0;
         piece = pile.RemoveMoney())
      floor.pools->Despawn(game::Pools::Types::Money, piece.money.Get());
    floor.pools->Despawn(sold->poolType, &sold->gameObject());
  }
}
BENCHMARK(BM_ModelSaleCycle)->Unit(benchmark::kMicrosecond);

// The frame of a floor of dressed models, each with a full layer of notes on its pile: what
// the models add to every frame while nobody buys.
void BM_DressedModelsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Floor floor(count);
  for (game::Model* model : floor.models) {
    floor.Deliver(*model, game::Enums::ClothType::Dress);
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* note =
          floor.pools->Spawn(game::Pools::Types::Money, &model->moneyBox->transform());
      model->moneyBox->AddNewMoney(note, 10);
      note->transform().SetLocalPosition(model->moneyBox->GetPoint());
    }
  }
  floor.loop.RunFrame(kFrame);
  for (auto _ : state) floor.loop.RunFrame(kFrame);
  state.counters["models"] = count;
}
BENCHMARK(BM_DressedModelsFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
