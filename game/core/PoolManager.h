// Garments, money notes and customers come from pools of ready-made inactive copies
// instead of being created and destroyed during play. The manager lives for the whole
// run; the copies are made once (the customers' one second after start, in real time).
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectRef.h"
#include "game/core/Enums.h"

namespace game {

class PoolManager : public engine::Component {
 public:
  class ObjectPool {
   public:
    engine::Prefab copyTemplate;
    // How many copies are made at set-up; not a bound (a dry pool grows by one).
    int maximumInstances = 0;
    Pools::Types poolType = Pools::Types::Example;

    Pools::Types PoolType() const { return poolType; }
    void InitializePool();
    // A free copy, still inactive and under the holder; nullptr only when the pool has
    // not been set up yet (the customers' first second).
    engine::GameObject* GetNextObject();
    void AddFree(engine::GameObject* copy);

    bool IsInitialized() const { return _initialized; }
    std::size_t FreeCount() const { return passiveObjectsDictionary.size(); }
    engine::GameObject* Holder() const { return pool.Get(); }

   private:
    engine::GameObject* MakeCopy();

    // Free copies by instance id, with O(1) take: the map enumerates the most recently
    // freed copy first. `isFree` keeps one entry per copy ever made (set on despawn,
    // cleared on spawn), so play never allocates map nodes.
    struct FreeMap {
      std::vector<engine::ObjectRef<engine::GameObject>> order;
      std::unordered_map<int, bool> isFree;
      std::size_t size() const { return order.size(); }
      bool empty() const { return order.empty(); }
    };
    FreeMap passiveObjectsDictionary;
    engine::ObjectRef<engine::GameObject> pool;
    engine::ObjectRef<engine::GameObject> tempObject;
    bool _initialized = false;
  };

  static PoolManager* Instance() { return _instance.Get(); }

  std::vector<ObjectPool> pools;

  engine::GameObject* Spawn(Pools::Types poolType, engine::Transform* parent);
  engine::GameObject* Spawn(Pools::Types poolType, std::optional<glm::vec3> position = std::nullopt,
                            std::optional<glm::quat> rotation = std::nullopt,
                            engine::Transform* parent = nullptr);
  engine::GameObject* Spawn(Pools::Types poolType, const glm::vec3& minVector,
                            const glm::vec3& maxVector, const glm::quat& rotation);
  void Despawn(Pools::Types poolType, engine::GameObject* obj);
  ObjectPool* GetObjectPool(Pools::Types poolType);
  void DeSpawnAll(Pools::Types poolType);
  void DeSpawnAllTypes();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine InitializeCustomerPoolLater(std::size_t index);
  engine::GameObject* Take(Pools::Types poolType);

  static inline engine::SingleInstance<PoolManager> _instance;
};

}  // namespace game
