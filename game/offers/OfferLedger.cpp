/*
 * Keeps one set of counters per offer kind in a single component that is created on first use and
 * survives level loads. PowerUp objects raise and lower the running count of their kind, and
 * Update credits frame time and money gains to the kinds whose count is above zero. Current()
 * makes the ledger when needed, while Find() may return null.
 */
#include "game/offers/OfferLedger.h"

#include <algorithm>

#include "engine/core/SingleInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/persistence/SaveManager.h"

namespace game {

namespace {
engine::SingleInstance<OfferLedger> g_ledger;
}

const char* OfferLedger::KindName(Kind kind) {
  switch (kind) {
    case Kind::Model:
      return "model";
    case Kind::RopeValue:
      return "ropeValue";
    case Kind::InfiniteRope:
      return "infiniteRope";
    case Kind::MachineBrand:
      return "machineBrand";
    case Kind::Sale:
      return "seasonalSale";
    case Kind::AllMachinesBrand:
      return "allMachinesBrand";
  }
  return "?";
}

OfferLedger* OfferLedger::Find() {
  return g_ledger.Get();
}

OfferLedger& OfferLedger::Current() {
  if (OfferLedger* ledger = g_ledger.Get()) return *ledger;
  engine::GameObject* go = engine::GameObject::Create("OfferLedger");
  engine::DontDestroyOnLoad(go);
  auto* ledger = go->AddComponent<OfferLedger>();
  g_ledger = ledger;
  return *ledger;
}

OfferLedger::PowerUp::PowerUp(Kind kind) : _kind(kind) {
  Counts& c = Current().At(kind);
  ++c.taken;
  ++c.running;
}

OfferLedger::PowerUp::~PowerUp() {
  // The ledger may be gone first when the whole world is torn down.
  if (OfferLedger* ledger = Find()) {
    Counts& c = ledger->At(_kind);
    c.running = std::max(0, c.running - 1);
  }
}

void OfferLedger::OnDestroy() {
  if (g_ledger == this) g_ledger.Reset();
}

void OfferLedger::Update() {
  const SaveManager* saves = SaveManager::Instance();
  const int money = saves ? saves->state.currentCurrencyAmount : 0;
  // Only gains count (collected money); spending lowers the amount.
  const int gained = _moneySeen >= 0 ? std::max(0, money - _moneySeen) : 0;
  // Stored even when no power-up runs, so earlier gains are not credited to the next one. Going
  // from 100 to 130 gains 30; from 130 to 90 gains 0.
  _moneySeen = money;
  const float dt = engine::Time::DeltaTime();
  for (Counts& c : _counts) {
    if (c.running == 0) continue;
    c.powerUpSeconds += dt;
    // The whole gain goes to each running kind, so the sums of two kinds can overlap.
    c.moneyDuringPowerUps += gained;
  }
}

}  // namespace game
