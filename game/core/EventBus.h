// In-process publish/subscribe between distant parts of the game. The hub keeps exactly
// one instance per event class, created on first use; publishers and subscribers fetch it
// by class and call it directly, synchronously, on the main thread.
//
// Handler lists behave as multicast delegates: adding appends, removing takes out the
// last occurrence, a raise calls the list as it was when the raise began.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class Model;
class SewingMachine;
class Upgrade;

class IEvent {
 public:
  virtual ~IEvent() = default;
};

namespace detail {
template <typename D>
void RemoveLast(std::vector<D>& list, const D& handler) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (*it == handler) {
      list.erase(std::next(it).base());
      return;
    }
}
}  // namespace detail

template <typename... Ts>
class AEvent;

// No-argument event; the only form that tracks subscriber objects.
template <>
class AEvent<> : public IEvent {
 public:
  using Handler = engine::Delegate<>;

  // With a subscriber object that already has a handler, nothing at all happens.
  virtual void AddListener(const Handler& handler, engine::GameObject* subscriber);
  // With a subscriber object that is not mapped, nothing happens.
  void RemoveListener(const Handler& handler, engine::GameObject* subscriber);
  // Drops subscribers that were destroyed or are inactive (for good), then calls the rest.
  void Execute();

  std::size_t HandlerCount() const { return callback.size(); }

 protected:
  std::vector<Handler> callback;
  // Insertion-ordered map from subscriber object to its handler.
  std::vector<std::pair<engine::ObjectRef<engine::GameObject>, Handler>>
      _subscriberHandlerDictionary;

 private:
  std::size_t FindSubscriber(const engine::GameObject* subscriber) const;
};

// One-argument event (no subscriber tracking).
template <typename T1>
class AEvent<T1> : public AEvent<> {
 public:
  using Handler1 = engine::Delegate<T1>;
  using AEvent<>::AddListener;
  using AEvent<>::Execute;
  using AEvent<>::RemoveListener;

  void AddListener(const Handler1& handler) { _callback1.push_back(handler); }
  void RemoveListener(const Handler1& handler) { detail::RemoveLast(_callback1, handler); }
  void Execute(T1 arg) {
    if (_callback1.empty()) return;
    const auto snapshot = _callback1;
    for (const auto& h : snapshot) h(arg);
  }
  std::size_t HandlerCount1() const { return _callback1.size(); }

 private:
  std::vector<Handler1> _callback1;
};

// Two-argument event (no subscriber tracking).
template <typename T1, typename T2>
class AEvent<T1, T2> : public AEvent<> {
 public:
  using Handler2 = engine::Delegate<T1, T2>;
  using AEvent<>::AddListener;
  using AEvent<>::Execute;
  using AEvent<>::RemoveListener;

  void AddListener(const Handler2& handler) { _callback2.push_back(handler); }
  void RemoveListener(const Handler2& handler) { detail::RemoveLast(_callback2, handler); }
  void Execute(T1 a, T2 b) {
    if (_callback2.empty()) return;
    const auto snapshot = _callback2;
    for (const auto& h : snapshot) h(a, b);
  }

 private:
  std::vector<Handler2> _callback2;
};

// The game's events.
class UnlockModel : public AEvent<Model*> {};
class UnlockSewing : public AEvent<SewingMachine*> {};
class UpgradeApplied : public AEvent<Upgrade*> {};
// false when the boss reaches the avatar, true when it lets the avatar go.
class BossArrived : public AEvent<bool> {};
// false locks the avatar where it stands, true lets it move again (the level change).
class AvatarCanMove : public AEvent<bool> {};
// true while the avatar must follow the boss to the office, false when they arrive.
class BossTours : public AEvent<bool> {};
// The wallet holds a new amount (the HUD's counter rolls to it).
class MoneyChanged : public AEvent<int> {};
// Something wanted more money than the wallet holds (a pad, a greyed-out buy): the HUD's
// counter shakes and flashes.
class MoneyShort : public AEvent<> {};
// A sewing machine's pad was paid in full; true when the tutorial had been passed before, so
// the stages open the next area, else the tutorial moves on.
class SewingMachinePadPaid : public AEvent<bool> {};
// Solids on the floor changed (a bought pad's object stands there now): the level's navmesh
// bakes again.
class NavObstaclesChanged : public AEvent<> {};
// Money given outside play (a debug key or option): the wallet takes it as it would a pile.
class MoneyGift : public AEvent<int> {};
// The banner strip with its advertisement switched off, or on again (a debug option).
class ToggleBannerStrip : public AEvent<> {};
// Moments of play that the player makes or sees, for whoever gives them a voice (the sound
// cues): each is raised once, where it happens.
class RopeTaken : public AEvent<> {};     // the avatar took a rope off a roller or a machine
class RopePlugged : public AEvent<> {};   // a machine took the avatar's rope into a place
class ClothSewn : public AEvent<> {};     // a machine finished a garment
class ClothStacked : public AEvent<> {};  // a garment went onto the avatar's stack
class ClothDropped : public AEvent<> {
};  // the avatar put a garment into a model's or the boss's box
class ClothSold : public AEvent<int> {};       // a customer bought a garment (its value)
class MoneyCollected : public AEvent<int> {};  // money reached the avatar's wallet (the amount)
class PadPaying : public AEvent<float> {};     // money went into an unlock pad (how full, 0-1)
class PadOpened : public AEvent<> {};          // a pad was paid in full and opens its object
class StageOpened : public AEvent<> {};        // the next area of the level opens
class LevelCompleted : public AEvent<> {};     // the avatar walked through the exit gate
class Save : public AEvent<> {};
class SaveDataWrite : public AEvent<> {};
class TestEventWithoutParameter : public AEvent<> {};
class TestEventWithParameter : public AEvent<bool> {};

class EventHub : public engine::WorldSystem {
 public:
  template <typename T>
  T& Get() {
    auto it = _events.find(std::type_index(typeid(T)));
    if (it == _events.end())
      it = _events.emplace(std::type_index(typeid(T)), std::make_unique<T>()).first;
    return static_cast<T&>(*it->second);
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<IEvent>> _events;
};

// One hub for the life of the running game (of its world).
class EventManager {
 public:
  template <typename T>
  static T& Get() {
    return engine::World::Current().GetSystem<EventHub>().Get<T>();
  }
};

}  // namespace game
