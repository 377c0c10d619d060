// Calls the shop's customers, one at a time. Half a second after it first runs it takes the
// level's open models as the ones customers visit (models opened later join through the
// UnlockModel event), then checks, at a gap that shrinks as more models are open: it picks a
// model at random and, when that model's line has a free slot, takes a customer from the
// pool at the entrance and puts it at the end of the line. Every check schedules exactly one
// more, on real time, whether or not anyone was called.
//
// The picked model alone counts: a full line is skipped until the next check even when
// another line has room. A model announced by its pad while the level loaded and also open
// on the floor is in the list twice, so it is picked twice as often.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Transform;
}

namespace game {

class Model;

class CustomerManager : public MonoSingleton<CustomerManager> {
 public:
  // The wait before the first look at the floor (game time), and the shortest gap.
  static constexpr float kFirstRunDelay = 0.5f;
  static constexpr float kMinSpanTime = 1.0f;
  // How much each entry of the active list shortens the gap.
  static constexpr float kSpanPerModel = 0.5f;

  // The level's models (open or behind their pads).
  std::vector<engine::ObjectRef<Model>> modelList;
  // The shop's entrance: customers appear and leave here.
  engine::ObjectRef<engine::Transform> escapePoint;
  // The base gap between two calls, seconds.
  float spawnTime = 5.0f;

  // The models customers may visit (workers choose among them too).
  const std::vector<engine::ObjectRef<Model>>& GetActiveModelList() const {
    return _activeModelList;
  }
  // The gap to the next check: spawnTime less half a second per active entry, at least 1 s.
  float GetSpanTime() const;
  // Customers called since the level opened.
  int CalledCount() const { return _calledCount; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void AddActiveModel(Model* model);
  // One check; false when the pool gave no customer (the calls end).
  bool Check();
  engine::Routine CallCustomers();

  std::vector<engine::ObjectRef<Model>> _activeModelList;
  int _calledCount = 0;
};

}  // namespace game
