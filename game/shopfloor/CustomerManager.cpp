/*
 * Drives the arrival of customers from one routine, which goes on for as long as Check returns
 * true. Check answers true for each reason to try again later (no open model, a full line, a pool
 * not ready) and false when no customer could be had. The active list is the shared state: unlock
 * events and the first scan of the floor add to it, Check prunes it, and its length sets the pace.
 */
#include "game/shopfloor/CustomerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "game/core/EventBus.h"
#include "game/core/PoolManager.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/CustomerNavmesh.h"
#include "game/shopfloor/Model.h"

namespace game {

float CustomerManager::GetSpanTime() const {
  // With a spawnTime of 5, three entries give a gap of 3.5 s; from eight entries on it stays at 1
  // s.
  const float gap = spawnTime - kSpanPerModel * static_cast<float>(_activeModelList.size());
  return std::max(gap, kMinSpanTime);
}

void CustomerManager::AddActiveModel(Model* model) {
  if (model) _activeModelList.emplace_back(model);
}

void CustomerManager::OnEnable() {
  EventManager::Get<UnlockModel>().AddListener(
      engine::Delegate<Model*>::Bind<&CustomerManager::AddActiveModel>(this));
}

void CustomerManager::OnDisable() {
  EventManager::Get<UnlockModel>().RemoveListener(
      engine::Delegate<Model*>::Bind<&CustomerManager::AddActiveModel>(this));
}

void CustomerManager::Start() {
  StartRoutine(CallCustomers());
}

// The first check follows the scan at once. The gap is worked out anew after each check, so an
// unlock shortens the next wait and not the one under way.
engine::Routine CustomerManager::CallCustomers() {
  co_await engine::WaitForSeconds(kFirstRunDelay);
  for (const auto& ref : modelList)
    if (Model* model = ref.Get(); model && model->gameObject().ActiveInHierarchy())
      AddActiveModel(model);
  while (Check()) co_await engine::WaitForSecondsRealtime(GetSpanTime());
}

bool CustomerManager::Check() {
  // Models whose level went away drop out of the draw.
  std::erase_if(_activeModelList, [](const auto& ref) { return !ref; });
  // No model open yet (every one behind its pad): keep checking, an unlock joins the list.
  if (_activeModelList.empty()) return true;
  const int pick = engine::Random::Range(0, static_cast<int>(_activeModelList.size()));
  // Dead references were erased above, so the model is used without a null check.
  Model* model = _activeModelList[static_cast<std::size_t>(pick)].Get();
  CustomerLine* line = model->customerLine.Get();
  if (!line || !line->CanAddCustomer()) return true;

  PoolManager* pools = PoolManager::Instance();
  // A missing pool is not waited for: the code goes on, and a failed spawn ends the calls.
  PoolManager::ObjectPool* pool = pools ? pools->GetObjectPool(Pools::Types::Customer) : nullptr;
  // The customers' pool is made a second after the game starts: until then, wait for it.
  if (pool && !pool->IsInitialized()) return true;
  const engine::Transform* entrance = escapePoint.Get();
  engine::GameObject* spawned =
      pools ? pools->Spawn(Pools::Types::Customer,
                           entrance ? entrance->Position() : transform().Position(),
                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
            : nullptr;
  Customer* customer = spawned ? spawned->GetComponent<Customer>() : nullptr;
  if (!customer) {
    engine::Log::Info("CustomerManager: no customer to call; calls end for this level");
    return false;
  }
  // The walk out heads for this point; without it the customer would have no target and would stay
  // in the shop.
  if (CustomerNavmesh* walk = customer->Navmesh()) walk->escapePoint = escapePoint;
  line->AddNewCustomer(customer);
  ++_calledCount;
  return true;
}

}  // namespace game
