/*
 * Each pool keeps its free copies on a stack and parents them to a holder object; Spawn pops a
 * copy, places it and activates it, and Despawn sends it back. Awake has to run first, since it
 * registers the manager and sets the pools up. Whether a copy is free is recorded twice, by the
 * stack and by the isFree flag, and the two change together. DeSpawnAll finds copies through the
 * holder's children, so a copy spawned under another parent comes back only through Despawn.
 */
#include "game/core/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/time/Random.h"

namespace game {

// --- ObjectPool ---------------------------------------------------------------------------

engine::GameObject* PoolManager::ObjectPool::MakeCopy() {
  if (!copyTemplate) {
    engine::Log::Error("PoolManager: {} - no template to copy", Pools::GetTypeStr(poolType));
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(copyTemplate, nullptr);
  if (!copy) return nullptr;
  // Copies enter the pool inactive, which Spawn relies on: it places a copy first and activates it
  // last.
  copy->SetActive(false);
  copy->transform().SetParent(&pool->transform());
  return copy;
}

void PoolManager::ObjectPool::AddFree(engine::GameObject* copy) {
  // An id not seen before starts as false, so a fresh copy passes. A copy that is already free is
  // turned away; a second entry on the stack would let two callers receive the same object.
  bool& isFree = passiveObjectsDictionary.isFree[copy->GetInstanceID()];
  if (isFree) return;
  isFree = true;
  passiveObjectsDictionary.order.emplace_back(copy);
}

void PoolManager::ObjectPool::InitializePool() {
  passiveObjectsDictionary = {};
  engine::GameObject* holder = engine::GameObject::Create("[" + Pools::GetTypeStr(poolType) + "]");
  // The holder outlives scene loads, and so do the free copies parented to it.
  engine::DontDestroyOnLoad(holder);
  pool = holder;
  _initialized = true;
  for (int i = 0; i < maximumInstances; ++i)
    if (engine::GameObject* copy = MakeCopy()) AddFree(copy);
}

engine::GameObject* PoolManager::ObjectPool::GetNextObject() {
  if (!_initialized || !pool) {
    engine::Log::Error("PoolManager: {} - the pool is not set up yet", Pools::GetTypeStr(poolType));
    return nullptr;
  }
  auto& free = passiveObjectsDictionary;
  // Copies destroyed with a scene while in use elsewhere leave stale entries: skip them.
  while (!free.empty() && !free.order.back()) {
    free.order.pop_back();
  }
  // A dry pool makes one copy and files it as free, so the take below is the same in both cases.
  // The stack is still empty afterwards only if no copy could be made, for example without a
  // template.
  if (free.empty()) {
    engine::Log::Info("PoolManager: {} - passiveObjectsDictionary is empty. Instantiating new one.",
                      Pools::GetTypeStr(poolType));
    if (engine::GameObject* copy = MakeCopy()) AddFree(copy);
    if (free.empty()) return nullptr;
  }
  engine::GameObject* copy = free.order.back().Get();
  free.order.pop_back();
  // Without this reset AddFree would take the copy for a free one when it is despawned, and it
  // would never be handed out again.
  free.isFree[copy->GetInstanceID()] = false;
  tempObject = copy;
  return copy;
}

// --- PoolManager --------------------------------------------------------------------------

void PoolManager::Awake() {
  // A second manager destroys its own object and returns before it makes any copies; the
  // registered one stays in charge.
  if (_instance && _instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  transform().SetParent(nullptr);
  engine::DontDestroyOnLoad(&gameObject());
  _instance = this;
  for (std::size_t i = 0; i < pools.size(); ++i) {
    if (pools[i].poolType == Pools::Types::Customer)
      StartRoutine(InitializeCustomerPoolLater(i));
    else
      pools[i].InitializePool();
  }
}

void PoolManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the live manager.
  if (_instance.Get() == this) _instance.Reset();
}

// Takes a position rather than a reference, because the vector may change during the wait; the
// position is checked again before use.
engine::Routine PoolManager::InitializeCustomerPoolLater(std::size_t index) {
  co_await engine::WaitForSecondsRealtime(1.0f);
  if (index < pools.size()) pools[index].InitializePool();
}

PoolManager::ObjectPool* PoolManager::GetObjectPool(Pools::Types poolType) {
  for (auto& p : pools)
    if (p.poolType == poolType) return &p;
  return nullptr;
}

engine::GameObject* PoolManager::Take(Pools::Types poolType) {
  ObjectPool* p = GetObjectPool(poolType);
  return p ? p->GetNextObject() : nullptr;
}

engine::GameObject* PoolManager::Spawn(Pools::Types poolType, engine::Transform* parent) {
  engine::GameObject* copy = Take(poolType);
  if (!copy) return nullptr;
  if (parent) copy->transform().SetParent(parent);
  copy->SetActive(true);
  return copy;
}

engine::GameObject* PoolManager::Spawn(Pools::Types poolType, std::optional<glm::vec3> position,
                                       std::optional<glm::quat> rotation,
                                       engine::Transform* parent) {
  engine::GameObject* copy = Take(poolType);
  if (!copy) return nullptr;
  if (parent) copy->transform().SetParent(parent);  // before placing, so the world pose holds
  if (position) copy->transform().SetPosition(*position);
  if (rotation) copy->transform().SetRotation(*rotation);
  // Activation comes last, so whatever runs on enabling already sees the final parent and pose.
  copy->SetActive(true);
  return copy;
}

engine::GameObject* PoolManager::Spawn(Pools::Types poolType, const glm::vec3& minVector,
                                       const glm::vec3& maxVector, const glm::quat& rotation) {
  // Each axis is drawn separately, so the point lies in the box between the two corners.
  const glm::vec3 p(engine::Random::Range(minVector.x, maxVector.x),
                    engine::Random::Range(minVector.y, maxVector.y),
                    engine::Random::Range(minVector.z, maxVector.z));
  return Spawn(poolType, p, rotation, nullptr);
}

void PoolManager::Despawn(Pools::Types poolType, engine::GameObject* obj) {
  if (!obj) return;
  ObjectPool* p = GetObjectPool(poolType);
  if (!p || !p->Holder()) {
    engine::Log::Error("PoolManager: no pool of type {} to despawn '{}' into",
                       Pools::GetTypeStr(poolType), obj->Name());
    return;
  }
  obj->transform().SetParent(&p->Holder()->transform());
  p->AddFree(obj);
  obj->SetActive(false);
}

void PoolManager::DeSpawnAll(Pools::Types poolType) {
  ObjectPool* p = GetObjectPool(poolType);
  if (!p || !p->Holder()) return;
  engine::Transform& holder = p->Holder()->transform();
  // Copies that are already free are children of the holder too; AddFree ignores them, so passing
  // them through Despawn does no harm.
  for (int i = 0; i < holder.ChildCount(); ++i)
    Despawn(poolType, &holder.GetChild(i)->gameObject());
}

void PoolManager::DeSpawnAllTypes() {
  for (auto& p : pools) DeSpawnAll(p.poolType);
}

}  // namespace game
