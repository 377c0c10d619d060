/*
 * Puts hired workers to work and brings in job seekers through a chain of steps: a countdown, a
 * check for a rewarded video, then the seeker's entrance. The hire count is read afresh at each
 * step, because a hire can happen while the chain waits. _countDown and _jobSeeker hold the one
 * wait and the one visitor allowed at a time. The chain ends after one pass, so StartCountDown has
 * to be called again for another visit.
 */
#include "game/workers/WorkerSpawner.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/services/GameAdvertisementManager.h"
#include "game/workers/OfferWorker.h"
#include "game/workers/PlayerUpgradesWorker.h"
#include "game/workers/Worker.h"
#include "game/workers/WorkerStackController.h"

namespace game {

int WorkerSpawner::Hire() const {
  const PlayerUpgradesWorker* upgrades = engine::FindObjectOfType<PlayerUpgradesWorker>(true);
  return upgrades ? upgrades->Hire() : 0;
}

void WorkerSpawner::SpawnAndChange(int spawnAmount, int capacity, float speed) {
  // A shortfall is logged and the rest still start: 5 hired with 4 placed activates 4.
  if (spawnAmount > static_cast<int>(workers.size()))
    engine::Log::Error("WorkerSpawner: {} workers hired, {} placed in the level", spawnAmount,
                       workers.size());
  for (int i = 0; i < spawnAmount && i < static_cast<int>(workers.size()); ++i) {
    Worker* worker = workers[static_cast<std::size_t>(i)].Get();
    if (!worker) continue;
    worker->gameObject().SetActive(true);
    worker->ChangeSpeed(speed);
    if (auto* stack = worker->gameObject().GetComponent<WorkerStackController>())
      stack->SetCapacity(capacity);
  }
}

void WorkerSpawner::ChangeWorkerToOfferWorker(int lastHire, const glm::vec3& pos) {
  // `lastHire` is an index from 0, so the third worker is 2; a number without a worker is ignored.
  if (lastHire < 0 || lastHire >= static_cast<int>(workers.size())) return;
  Worker* worker = workers[static_cast<std::size_t>(lastHire)].Get();
  if (!worker) return;
  auto* agent = worker->gameObject().GetComponent<engine::NavMeshAgent>();
  if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
    agent->Warp(pos);
  else
    worker->transform().SetPosition(pos);  // joins the crowd where it stands when activated
}

void WorkerSpawner::StartCountDown() {
  if (Hire() >= kMaxWorkers) return;
  // Routines need an active object; the hiring area calls again when it opens.
  if (!gameObject().ActiveInHierarchy()) return;
  // Calling again during a wait starts the full cooldown over.
  if (_countDown) StopRoutine(_countDown);
  const GameDataManager* data = GameDataManager::instance();
  // Without balance data the wait is zero seconds.
  const float cooldown = data ? data->HelperAIApproachCooldown() : 0.0f;
  _countDown = StartRoutine(CountDown(cooldown));
}

engine::Routine WorkerSpawner::CountDown(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Cleared before the visit step, so a StartCountDown reached from there does not try to stop the
  // routine it is running in.
  _countDown = {};
  SpawnOfferWorker();
}

void WorkerSpawner::SpawnOfferWorker() {
  if (Hire() >= kMaxWorkers || !offerWorker) return;
  // One job seeker at a time: the one out comes back with its answer.
  if (_jobSeeker) return;
  GameAdvertisementManager* ads = GameAdvertisementManager::Instance();
  if (!ads) return;
  // The answer may come after the spawner is gone, so the callback holds a reference it can test
  // instead of a bare `this`.
  const engine::ObjectRef<WorkerSpawner> self(this);
  ads->HasRewarded(
      [self] {
        WorkerSpawner* spawner = self.Get();
        // Checked again at the answer: if two requests were pending, the second finds the first
        // one's seeker already out.
        if (!spawner || spawner->_jobSeeker || spawner->Hire() >= kMaxWorkers) return;
        const engine::Transform* from = spawner->entrance.Get();
        if (!from && !spawner->workers.empty())
          if (const Worker* last = spawner->workers.back().Get()) from = &last->transform();
        if (!from) return;
        const glm::vec3 at = from->Position();
        const glm::quat turn = from->Rotation();
        // The copy gets its place inside the builder, so it already stands at the entrance when it
        // is handed back.
        engine::GameObject* seeker = engine::Instantiate(
            [&](engine::Transform* parent) {
              engine::GameObject* built = spawner->offerWorker(parent);
              built->transform().SetPositionAndRotation(at, turn);
              return built;
            },
            &spawner->transform());
        spawner->_jobSeeker = seeker ? seeker->GetComponent<OfferWorker>() : nullptr;
      },
      {});
}

}  // namespace game
