/*
 * Builds a bundle of notes from two boxes and registers the pool that copies it; the pool's
 * template calls Build with one set of materials made in AddPool.
 */
#include "game/prefabs/MoneyNotePrefab.h"

#include "engine/scene/GameObject.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

MoneyNotePrefab::Looks MoneyNotePrefab::MakeLooks() {
  return {parts::Mat("MoneyNote", parts::colors::kMoney, 0.12f),
          parts::Mat("MoneyBand", {0.93f, 0.90f, 0.78f, 1.0f})};
}

engine::GameObject* MoneyNotePrefab::Build(engine::Transform* parent, const Looks& looks) {
  using namespace parts;
  engine::GameObject* root = engine::GameObject::Create("Money", parent);
  engine::Transform* t = &root->transform();
  const engine::MaterialPtr& notes = looks.notes;
  const engine::MaterialPtr& band = looks.band;
  // Raised by half its height, 0.08, so the bottom face lies at the root's origin.
  Part("Notes", t, engine::PrimitiveShape::Box, notes, {0.0f, kHeight * 0.5f, 0.0f},
       {kWidth, kHeight, kDepth});
  // Stands 0.005 proud of the notes on four faces, so the surfaces don't coincide and flicker.
  Part("Band", t, engine::PrimitiveShape::Box, band, {0.0f, kHeight * 0.5f, 0.0f},
       {kWidth * 0.22f, kHeight + 0.01f, kDepth + 0.01f});
  return root;
}

// The template is kept in the pool after this call returns, so it holds its own copy of the looks.
void MoneyNotePrefab::AddPool(std::vector<PoolManager::ObjectPool>& pools, int copies) {
  PoolManager::ObjectPool pool;
  pool.poolType = Pools::Types::Money;
  pool.maximumInstances = copies;
  // Every copy shares the two materials: a pile of hundreds draws with just these.
  pool.copyTemplate = [looks = MakeLooks()](engine::Transform* parent) {
    return Build(parent, looks);
  };
  pools.push_back(std::move(pool));
}

}  // namespace game
