#include "game/shopfloor/CustomerMoney.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EventBus.h"
#include "game/core/PoolManager.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerCloth.h"
#include "game/shopfloor/CustomerNavmesh.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"

namespace game {

void CustomerMoney::Awake() {
  // Already at creation: a customer switched back to normal before its first frame must not
  // take a pause of nothing as its normal one.
  _firstThrowTime = throwTime;
}

void CustomerMoney::Start() {
  _firstThrowTime = throwTime;
}

void CustomerMoney::SetThrowTime(bool isMarauder) {
  throwTime = isMarauder ? 0.0f : _firstThrowTime;
}

int CustomerMoney::PieceCount(int value) {
  if (value <= 0) return 0;
  return value / kPieceValue + (value % kPieceValue > 0 ? 1 : 0);
}

int CustomerMoney::PieceWorth(int remaining, int value) {
  // The last piece can be taken from the full price, since removing tens leaves the remainder
  // unchanged. A price of 7 is one piece of 7; for 20 the count is 2, so the remainder of 0 is
  // never asked for.
  return remaining > kPieceValue - 1 ? kPieceValue : value % kPieceValue;
}

void CustomerMoney::SpendMoney(Model* model) {
  // The sale is a delayed call that outlives the buyer being switched off (its level left):
  // an inactive buyer can't throw its payment, so it must not take the garment either.
  if (!model || !gameObject().ActiveInHierarchy()) return;
  ClothController* cloth = model->TakeCloth();
  // Nothing left to buy: no payment, nothing worn, and the customer stays where it stands.
  if (!cloth) return;
  _moneyBox = model->moneyBox;
  _clothLevel = cloth->value;
  if (const Customer* hub = customer.Get())
    if (CustomerCloth* wear = hub->Cloth()) wear->WearCloth(cloth);
  EventManager::Get<ClothSold>().Execute(_clothLevel);
  StartRoutine(Throw());
}

engine::Routine CustomerMoney::Throw() {
  const int count = PieceCount(_clothLevel);
  int remaining = _clothLevel;
  for (int i = 0; i < count; ++i) {
    PoolManager* pools = PoolManager::Instance();
    MoneyBox* box = _moneyBox.Get();
    const engine::Transform* hand = moneyThrowPoint.Get();
    const glm::vec3 from = hand ? hand->Position() : transform().Position();
    engine::GameObject* piece =
        pools ? pools->Spawn(Pools::Types::Money, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
              : nullptr;
    const int worth = PieceWorth(remaining, _clothLevel);
    if (piece && box) {
      engine::Transform& t = piece->transform();
      // Parented before the flight starts, because the tween moves the piece in the pile's local
      // space.
      t.SetParent(&box->transform());
      box->AddNewMoney(piece, worth);
      engine::DOLocalMove(t, box->GetPoint(), flyTime);
    }
    remaining -= worth;
    co_await engine::WaitForSeconds(throwTime);
  }
  // A price of zero or less has no pieces, so the customer gets here at once and still leaves.
  if (const Customer* hub = customer.Get())
    if (CustomerNavmesh* walk = hub->Navmesh()) walk->statue = CustomerNavmesh::Statue::Escape;
}

}  // namespace game
