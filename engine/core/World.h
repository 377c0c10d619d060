// The context of one running game: scenes and their objects, time, random numbers,
// routines, the subsystems and the single instances (managers). Constructing a World makes
// it current, which is how game code reaches it through the static accessors (Time, Random,
// FindObjectOfType, a manager's Instance …), just as it would reach a real engine. Several
// worlds may live side by side: a step runs with its world current (and gives the previous
// one back), CurrentWorld makes one current for a stretch, and when the current world is
// destroyed the latest live one becomes current.
//
// One frame (Step, run only by engine::FrameLoop, which wraps it in input, UI events and the
// ad network's tick, so no driver can play a frame the game does not):
//   1. time advances (capped, then scaled)
//   2. start pass: Start of components enabled since the last pass
//   3. physics steps while the accumulator holds 0.02 s of game time: every FixedUpdate,
//      then each system's FixedStep (physics steps and delivers triggers there)
//   4. start pass again, every Update, routines, each system's Update
//   5. every LateUpdate, each system's LateUpdate
//   6. deferred destroys (OnDisable, OnDestroy), then a requested scene load (the
//      end-of-frame hooks, FrameEnd, run first)
// A frame ends with the end-of-frame hooks: FrameLoop runs them, and so does RunFrames.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CurrentWorld.h"
#include "engine/core/SingleInstanceTable.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace engine {

// Settings the front-end obeys (the game's boot writes them).
struct ApplicationSettings {
  int targetFrameRate = -1;  // -1: as fast as the display allows
  int vSyncCount = 1;
  bool quitRequested = false;
  // A development run (--debug): debug keys and panels are offered.
  bool isDebugBuild = false;
  // The active rendering profile (the device profile chooses it); none: the front-end's own
  // choice. The renderer rebuilds its quality when this changes, unless --quality was given.
  std::optional<RenderQuality> renderQuality;
  // Something draws this world's frames. A headless run clears it, and work that only feeds
  // the picture (the limbs' walk poses) is left undone; play never reads it.
  bool drawn = true;
};

class World {
 public:
  // The per-component hooks of a frame, each with its list of components to call.
  enum Phase : std::uint8_t { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kPhaseCount };

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current() {
    assert(_current && "no engine::World is alive");
    return *_current;
  }
  static World* TryCurrent() { return _current; }

  TimeState& TimeData() { return _time; }
  RandomGenerator& RandomData() { return _random; }
  ApplicationSettings& Settings() { return _settings; }
  SceneManager& Scenes() { return *_scenes; }
  RoutineScheduler& Routines() { return _routines; }
  // The single instances of this world (see SingleInstance<T>).
  SingleInstanceTable& SingleInstances() { return _singleInstances; }

  template <typename T>
  T& GetSystem() {
    const std::type_index key(typeid(T));
    auto it = _systems.find(key);
    if (it != _systems.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    _systems.emplace(key, std::move(owned));
    auto pos = std::upper_bound(_systemOrder.begin(), _systemOrder.end(), T::kOrder,
                                [](int order, const OrderedSystem& s) { return order < s.order; });
    _systemOrder.insert(pos, OrderedSystem{T::kOrder, &ref});
    return ref;
  }
  template <typename T>
  T* FindSystem() {
    auto it = _systems.find(std::type_index(typeid(T)));
    return it == _systems.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Every object in creation order (destroyed ones excluded once gone).
  template <typename Fn>
  void ForEachObject(Fn&& fn) const {
    for (std::size_t i = 0; i < _objects.size(); ++i)
      if (_objects[i] && !_objects[i]->_destroyed) fn(*_objects[i]);
  }
  std::size_t ObjectCount() const;
  std::size_t LiveComponentCount() const { return _live.size() - _liveHoles; }
  // Live components the frame still calls Update on (those with an Update of their own).
  std::size_t UpdatingComponentCount() const {
    return _phases[kUpdatePhase].items.size() - _phases[kUpdatePhase].holes;
  }

  // Number of physics steps run so far.
  std::int64_t FixedStepCount() const { return _time.fixedStepCount; }

  // Deferred-lifecycle batches: while one is open, new objects and components get their
  // Awake/OnEnable only when the outermost batch closes — so a builder can create a tree
  // and set every configured field first, as a loaded scene or an instantiated prefab has.
  void BeginLifecycleBatch();
  void EndLifecycleBatch();
  bool InLifecycleBatch() const { return _batchDepth > 0; }

  // Destroys every object of the non-persistent scenes now (used by scene loads).
  void DestroySceneObjects(const Scene* keep);

 private:
  friend class FrameLoop;
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend class CurrentWorld;

  struct OrderedSystem {
    int order;
    WorldSystem* system;
  };
  // The live components whose FixedUpdate / Update / LateUpdate may do something, in
  // activation order; a slot is null once its component left (compacted at frame end).
  struct PhaseList {
    std::vector<Component*> items;
    std::size_t holes = 0;
  };
  void SkipPhase(Component& c, Phase phase);
  void LeavePhase(Component& c, Phase phase);
  template <typename Call>
  void RunPhase(Phase phase, Call&& call) {
    PhaseList& list = _phases[phase];
    // Components enabled by a call join at the end and wait for the next pass.
    for (std::size_t i = 0, n = list.items.size(); i < n; ++i) {
      Component* c = list.items[i];
      if (c && c->_started) call(*c);
    }
  }

  GameObject* NewObject(std::string name);
  void OnComponentAttached(Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void OnObjectActivated(GameObject& go);
  void OnObjectDeactivated(GameObject& go);
  void QueueDestroy(GameObject& go);
  void QueueDestroy(Component& c);
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void FlushDestroys();
  void RunStartPass();
  void CompactLive();
  void RunFixedStep();
  // Whether `world` is still alive and the same world (`serial` tells a later one apart
  // that happens to have the same address).
  static bool IsLive(const World* world, std::uint64_t serial);
  // The latest created world still alive, or nullptr.
  static World* LatestLive();
  // Runs one frame that took `realDeltaSeconds`.
  void Step(float realDeltaSeconds);

  TimeState _time;
  RandomGenerator _random;
  ApplicationSettings _settings;
  RoutineScheduler _routines;
  std::unique_ptr<SceneManager> _scenes;
  SingleInstanceTable _singleInstances;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::size_t _objectHoles = 0;
  std::vector<Component*> _live;
  std::size_t _liveHoles = 0;
  PhaseList _phases[kPhaseCount];
  // Weak: a queued component may be destroyed (with its object) before the pass runs.
  std::vector<ObjectRef<Component>> _startQueue;
  std::vector<ObjectRef<GameObject>> _destroyQueue;
  std::vector<ObjectRef<Component>> _componentDestroyQueue;

  int _batchDepth = 0;
  std::vector<ObjectRef<GameObject>> _batchObjects;
  std::vector<ObjectRef<Component>> _batchComponents;

  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> _systems;
  std::vector<OrderedSystem> _systemOrder;
  bool _shuttingDown = false;

  std::uint64_t _serial;
  static inline World* _current = nullptr;
};

// RAII form of a lifecycle batch on the current world.
class LifecycleBatch {
 public:
  LifecycleBatch() { World::Current().BeginLifecycleBatch(); }
  ~LifecycleBatch() { World::Current().EndLifecycleBatch(); }
  LifecycleBatch(const LifecycleBatch&) = delete;
  LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

// A prefab is a builder of an object tree; Instantiate runs it inside a lifecycle batch.
using Prefab = std::function<GameObject*(Transform* parent)>;
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// First component of type T on an object active in the hierarchy (creation order).
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (found || (!includeInactive && !go.ActiveInHierarchy())) return;
    found = go.GetComponent<T>();
  });
  return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!includeInactive && !go.ActiveInHierarchy()) return;
    for (T* t : go.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

}  // namespace engine
