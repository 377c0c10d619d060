/*
 * Owns a world's game objects and runs their lives from creation to destruction. Attaching and
 * activating lead to ActivateComponent, which puts a component in the live list and the lists of
 * its phases, at once or when the outermost lifecycle batch ends. Step drives the frame: start
 * pass, fixed steps, update, routines, late update, then FlushDestroys for what QueueDestroy
 * gathered. Components that leave only blank their list entries, and CompactLive closes those
 * holes afterwards. A list of living worlds, shared by all of them, decides which world is current
 * when another goes away.
 */
#include "engine/core/World.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/time/FrameEnd.h"

namespace engine {

namespace {

struct LiveWorld {
  World* world;
  // Tells a world from a later one built at the same address.
  std::uint64_t serial;
};
// The worlds alive, oldest first (a handful at most).
std::vector<LiveWorld>& LiveWorlds() {
  static std::vector<LiveWorld> worlds;
  return worlds;
}
// Starts at 1, so the 0 that CurrentWorld keeps for no previous world matches none.
std::uint64_t g_nextSerial = 1;

}  // namespace

World::World() : _serial(g_nextSerial++) {
  LiveWorlds().push_back({this, _serial});
  _current = this;
  _scenes = std::make_unique<SceneManager>(*this);
}

World::~World() {
  World* const outer = _current;
  _current = this;  // objects' OnDestroy may reach for the world
  _shuttingDown = true;
  DestroySceneObjects(nullptr);
  _routines.StopAll();
  // Systems go in reverse order of stepping: later ones may use earlier ones.
  for (auto it = _systemOrder.rbegin(); it != _systemOrder.rend(); ++it) {
    for (auto& [key, owned] : _systems)
      if (owned.get() == it->system) {
        owned.reset();
        break;
      }
  }
  _systems.clear();
  _scenes.reset();
  // This must precede LatestLive below, which could otherwise pick the world being destroyed.
  std::erase_if(LiveWorlds(), [this](const LiveWorld& w) { return w.world == this; });
  // Another world that was current stays so; otherwise the latest one alive takes over.
  _current = outer && outer != this ? outer : LatestLive();
}

bool World::IsLive(const World* world, std::uint64_t serial) {
  for (const LiveWorld& w : LiveWorlds())
    if (w.world == world && w.serial == serial) return true;
  return false;
}

World* World::LatestLive() {
  return LiveWorlds().empty() ? nullptr : LiveWorlds().back().world;
}

// The serial is copied now because the previous world may be destroyed within the scope, and the
// destructor could then no longer read it from there.
CurrentWorld::CurrentWorld(World& world)
    : _previous(World::_current), _previousSerial(_previous ? _previous->_serial : 0) {
  World::_current = &world;
}

CurrentWorld::~CurrentWorld() {
  if (!_previous || World::IsLive(_previous, _previousSerial))
    World::_current = _previous;
  else
    World::_current = World::LatestLive();
}

std::size_t World::ObjectCount() const {
  return _objects.size() - _objectHoles;
}

GameObject* World::NewObject(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->_scene = &_scenes->TargetScene();
  go->_objectIndex = _objects.size();
  _objects.push_back(std::move(owned));
  if (_batchDepth > 0) _batchObjects.emplace_back(go);
  return go;
}

// --- activation -----------------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
  if (_batchDepth > 0) {
    _batchComponents.emplace_back(&c);
    return;
  }
  ActivateComponent(c);
}

// Can be called repeatedly: the flags let Awake run once, and OnEnable once for each time the
// component goes live.
void World::ActivateComponent(Component& c) {
  GameObject& go = *c._gameObject;
  if (c._destroyed || go._destroyed || !go._activeInHierarchy) return;
  if (_batchDepth > 0) {
    _batchComponents.emplace_back(&c);
    return;
  }
  if (!c._awakened) {
    c._awakened = true;
    c.Awake();
    if (c._destroyed || !go._activeInHierarchy) return;
  }
  if (!c._enabled || c._live) return;
  c._live = true;
  c._liveIndex = static_cast<std::int32_t>(_live.size());
  _live.push_back(&c);
  for (std::uint8_t p = 0; p < kPhaseCount; ++p) {
    // Each bit of the mask stands for one phase: a mask of 5 keeps the component out of phases 0
    // and 2.
    if (c._idlePhases & (1u << p)) continue;
    c._phaseIndex[p] = static_cast<std::int32_t>(_phases[p].items.size());
    _phases[p].items.push_back(&c);
  }
  // A component switched off and on before its Start is still queued, so it is not queued twice.
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.emplace_back(&c);
  }
  // Last, so that a component disabling itself here is already in the lists it must leave.
  c.OnEnable();
}

// Clearing the flag first makes a nested call return at once, and OnDisable comes after the lists
// are left.
void World::DeactivateComponent(Component& c) {
  if (!c._live) return;
  c._live = false;
  // The entry must still point at this component before it is blanked; blanking instead of erasing
  // keeps the other components' indexes right.
  if (c._liveIndex >= 0 && static_cast<std::size_t>(c._liveIndex) < _live.size() &&
      _live[static_cast<std::size_t>(c._liveIndex)] == &c) {
    _live[static_cast<std::size_t>(c._liveIndex)] = nullptr;
    ++_liveHoles;
  }
  c._liveIndex = -1;
  for (std::uint8_t p = 0; p < kPhaseCount; ++p) LeavePhase(c, static_cast<Phase>(p));
  c.OnDisable();
}

void World::LeavePhase(Component& c, Phase phase) {
  PhaseList& list = _phases[phase];
  const std::int32_t i = c._phaseIndex[phase];
  if (i >= 0 && static_cast<std::size_t>(i) < list.items.size() &&
      list.items[static_cast<std::size_t>(i)] == &c) {
    list.items[static_cast<std::size_t>(i)] = nullptr;
    ++list.holes;
  }
  c._phaseIndex[phase] = -1;
}

void World::SkipPhase(Component& c, Phase phase) {
  // The bit stays set, so the component also keeps out of this phase when it is enabled again.
  c._idlePhases = static_cast<std::uint8_t>(c._idlePhases | (1u << phase));
  LeavePhase(c, phase);
}

void World::OnObjectActivated(GameObject& go) {
  if (_batchDepth > 0) {
    _batchObjects.emplace_back(&go);
    return;
  }
  ObjectRef<GameObject> self(&go);
  // Walked by index because Awake or OnEnable may add components, and checked through the weak
  // reference because they may destroy the object.
  for (std::size_t i = 0; i < go._components.size(); ++i) {
    if (!self || !go._activeInHierarchy) return;
    ActivateComponent(*go._components[i]);
  }
}

void World::OnObjectDeactivated(GameObject& go) {
  for (std::size_t i = 0; i < go._components.size(); ++i) {
    Component& c = *go._components[i];
    _routines.StopAllOf(c);
    DeactivateComponent(c);
  }
  for (auto& s : _systemOrder) s.system->OnGameObjectDeactivated(go);
}

void World::BeginLifecycleBatch() {
  ++_batchDepth;
}

void World::EndLifecycleBatch() {
  assert(_batchDepth > 0);
  if (--_batchDepth > 0) return;
  // Objects first (their components in order), then components added to older objects.
  auto objects = std::move(_batchObjects);
  // Both lists are moved out first, since the callbacks below may open a batch of their own and
  // fill them again.
  auto components = std::move(_batchComponents);
  _batchObjects.clear();
  _batchComponents.clear();
  for (auto& ref : objects)
    if (GameObject* go = ref.Get()) OnObjectActivated(*go);
  for (auto& ref : components)
    if (Component* c = ref.Get()) ActivateComponent(*c);
}

// --- destruction ------------------------------------------------------------------------

void World::QueueDestroy(GameObject& go) {
  if (go._destroyPending || go._destroyed) return;
  go._destroyPending = true;
  _destroyQueue.emplace_back(&go);
}

void World::QueueDestroy(Component& c) {
  if (c._destroyed) return;
  _componentDestroyQueue.emplace_back(&c);
}

// Lists parents before their children, which DestroyNow relies on when it walks the list
// backwards.
static void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform().Children()) CollectTree(child->gameObject(), out);
}

void World::DestroyNow(GameObject& root) {
  if (root._destroyed) return;
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  std::vector<ObjectRef<GameObject>> refs(tree.begin(), tree.end());

  // OnDisable (and routines stopped) for the whole tree, then OnDestroy.
  for (GameObject* go : tree) {
    go->_destroyPending = true;
    for (auto& c : go->_components) {
      _routines.StopAllOf(*c);
      DeactivateComponent(*c);
    }
  }
  for (GameObject* go : tree) {
    go->_activeInHierarchy = false;
    for (std::size_t i = 0; i < go->_components.size(); ++i) {
      Component& c = *go->_components[i];
      if (c._destroyed) continue;
      c._destroyed = true;
      _routines.StopAllOf(c);  // OnDisable may have started one
      if (c._awakened) c.OnDestroy();
    }
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* go = *it;
    for (auto& s : _systemOrder) s.system->OnGameObjectDestroyed(*go);
    for (auto& c : go->_components) _routines.StopAllOf(*c);
    go->_destroyed = true;
  }
  root._transform.DetachFromParentForDestroy();
  // Free children before parents.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* go = *it;
    auto& slot = _objects[go->_objectIndex];
    assert(slot.get() == go);
    // The empty slot stays as a hole, so the indexes kept by other objects still hold until
    // FlushDestroys closes the holes.
    slot.reset();
    ++_objectHoles;
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c._destroyed) return;
  GameObject& go = *c._gameObject;
  _routines.StopAllOf(c);
  DeactivateComponent(c);
  c._destroyed = true;
  if (c._awakened) c.OnDestroy();
  _routines.StopAllOf(c);
  auto& list = go._components;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      list.erase(it);
      break;
    }
}

void World::FlushDestroys() {
  // OnDestroy may queue more, so both queues are emptied in rounds until nothing is left.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    auto components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (auto& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.Get()) DestroyNow(*go);
  }
  // Closes holes from a quarter up: with 100 slots, 24 holes stay and 25 are closed.
  if (_objectHoles > 0 && _objectHoles * 4 >= _objects.size()) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < _objects.size(); ++r) {
      if (!_objects[r]) continue;
      _objects[r]->_objectIndex = w;
      if (w != r) _objects[w] = std::move(_objects[r]);
      ++w;
    }
    _objects.resize(w);
    _objectHoles = 0;
  }
}

// Roots are gathered as weak references first, because destroying one may remove others or change
// `_objects`. Children go with their root whatever scene they are in.
void World::DestroySceneObjects(const Scene* keep) {
  std::vector<ObjectRef<GameObject>> roots;
  for (auto& o : _objects)
    if (o && !o->_destroyed && !o->_transform.Parent() && o->_scene != keep)
      roots.emplace_back(o.get());
  for (auto& ref : roots)
    if (GameObject* go = ref.Get()) DestroyNow(*go);
}

// --- the frame ----------------------------------------------------------------------------

void World::RunStartPass() {
  // New components started by a Start are started in the same pass, so everything live
  // has run Start before the Update that follows.
  for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
    // What is still queued after 64 rounds waits for the next pass, so components that keep
    // creating others cannot hang the frame.
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& ref : queue) {
      Component* c = ref.Get();
      if (!c) continue;  // destroyed while it waited
      c->_startQueued = false;
      if (c->_started || !c->_live) continue;  // a disabled one is queued again on enable
      // Set before Start, so a component that disables and enables itself inside it is not queued
      // again.
      c->_started = true;
      c->Start();
    }
  }
}

// The lists are walked in order with their holes skipped, so a hole costs a step and closing
// them costs a pass over the whole list: they are closed once they make up a quarter of it, not
// every frame something left (a busy floor pools objects in and out every frame).
void World::CompactLive() {
  for (std::uint8_t p = 0; p < kPhaseCount; ++p) {
    PhaseList& list = _phases[p];
    // More than a quarter must be holes: of 100 entries, 25 holes stay and 26 are closed.
    if (list.holes * 4 <= list.items.size()) continue;
    std::size_t w = 0;
    for (Component* c : list.items) {
      if (!c) continue;
      c->_phaseIndex[p] = static_cast<std::int32_t>(w);
      list.items[w++] = c;
    }
    list.items.resize(w);
    list.holes = 0;
  }
  if (_liveHoles * 4 <= _live.size()) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < _live.size(); ++r) {
    Component* c = _live[r];
    if (!c) continue;
    c->_liveIndex = static_cast<std::int32_t>(w);
    _live[w++] = c;
  }
  _live.resize(w);
  _liveHoles = 0;
}

void World::RunFixedStep() {
  _time.inFixedStep = true;
  _time.fixedTime += _time.fixedDeltaTime;
  ++_time.fixedStepCount;
  RunPhase(kFixedUpdatePhase, [](Component& c) { c.FixedUpdate(); });
  for (std::size_t i = 0; i < _systemOrder.size(); ++i)
    _systemOrder[i].system->FixedStep(_time.fixedDeltaTime);
  _time.inFixedStep = false;
}

void World::Step(float realDeltaSeconds) {
  CurrentWorld scope(*this);
  _time.BeginFrame(realDeltaSeconds);
  RunStartPass();

  _time.fixedAccumulator += _time.deltaTime;
  const double fixed = _time.fixedDeltaTime;
  // An accumulator of 0.05 with a step of 0.02 runs two steps and keeps 0.01 for the next frame.
  // The 1e-7 lets a sum that rounding left just short still count as a whole step; a step of zero
  // or less runs none.
  while (fixed > 0 && _time.fixedAccumulator + 1e-7 >= fixed) {
    _time.fixedAccumulator -= fixed;
    RunFixedStep();
    RunStartPass();
  }
  // The tolerance can leave the remainder slightly below zero.
  if (_time.fixedAccumulator < 0) _time.fixedAccumulator = 0;

  RunStartPass();
  RunPhase(kUpdatePhase, [](Component& c) { c.Update(); });
  _routines.Step(_time.frameCount, _time.time, _time.unscaledTime);
  for (std::size_t i = 0; i < _systemOrder.size(); ++i) _systemOrder[i].system->Update();
  RunPhase(kLateUpdatePhase, [](Component& c) { c.LateUpdate(); });
  for (std::size_t i = 0; i < _systemOrder.size(); ++i) _systemOrder[i].system->LateUpdate();

  FlushDestroys();
  CompactLive();
  // The frame's play is over: its end-of-frame work (a save record stored whole) happens
  // before the scene is replaced, not after a long build.
  if (_scenes->HasPendingLoad()) EndFrame(*this);
  _scenes->ProcessPendingLoad();
  // Carries out what the scene change queued for destruction, so it does not live into the next
  // frame.
  FlushDestroys();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  // The result is made before the batch is destroyed, so the whole prefab is built before its
  // components awake; an outer batch delays them further.
  LifecycleBatch batch;
  return prefab(parent);
}

}  // namespace engine
