// The switched-on components of one kind in a world, so that whoever looks at them each
// frame (the renderer, the interface, the camera brain) walks only them, never every object
// of the scene. A component enlists in its OnEnable and leaves in its OnDisable:
//
//   void MeshRenderer::OnEnable() { Enlist(*this); }
//   void MeshRenderer::OnDisable() { Leave(*this); }
//
// Add and Remove are O(1); a removal moves the last item into the hole, so the order is the
// order of enlisting only until something leaves. Do not switch members on or off while
// walking Items(): take a copy first when a loop may do that.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine {

template <typename T>
class Registry : public WorldSystem {
 public:
  static constexpr int kOrder = 300;

  // The registry of T in the current world (created on first use).
  static Registry& Current() { return World::Current().GetSystem<Registry<T>>(); }

  void Add(T& item) {
    if (_index.contains(&item)) return;
    _index.emplace(&item, _items.size());
    _items.push_back(&item);
  }
  void Remove(T& item) {
    auto it = _index.find(&item);
    if (it == _index.end()) return;
    const std::size_t hole = it->second;
    _index.erase(it);
    T* last = _items.back();
    _items.pop_back();
    if (hole < _items.size()) {
      _items[hole] = last;
      _index[last] = hole;
    }
  }
  bool Contains(const T& item) const { return _index.contains(&item); }
  const std::vector<T*>& Items() const { return _items; }
  std::size_t Size() const { return _items.size(); }

 private:
  std::vector<T*> _items;
  std::unordered_map<const T*, std::size_t> _index;
};

// Puts `item` into the current world's registry of its kind (call from OnEnable).
template <typename T>
void Enlist(T& item) {
  Registry<T>::Current().Add(item);
}

// Takes `item` out again (call from OnDisable); a world shutting down may have freed the
// registry already, so a missing one is fine.
template <typename T>
void Leave(T& item) {
  if (World* world = World::TryCurrent())
    if (auto* registry = world->FindSystem<Registry<T>>()) registry->Remove(item);
}

}  // namespace engine
