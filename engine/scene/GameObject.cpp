/*
 * Creates and looks up game objects, spreads activation down the hierarchy, and hands attachment
 * and destruction to the current world. An object's effective state combines its own flag with its
 * parent's effective state, so SetActive and a change of parent both go through
 * RefreshActiveInHierarchy, which tells the world and then recurses into the children.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object.
  _components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = World::Current().NewObject(std::move(name));
  if (parent) go->_transform.SetParent(parent, false);
  return go;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    // The walk carries on after a match, so the test on found keeps the first one.
    if (!found && go.ActiveInHierarchy() && go.CompareTag(tag)) found = &go;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World::Current().ForEachObject([&](GameObject& go) {
    if (go.ActiveInHierarchy() && go.CompareTag(tag)) out.push_back(&go);
  });
  return out;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!found && go.ActiveInHierarchy() && go.Name() == name) found = &go;
  });
  return found;
}

Scene* GameObject::GetScene() const {
  const Transform* t = &_transform;
  while (t->Parent()) t = t->Parent();
  return t->gameObject()._scene;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  if (_destroyed) return;
  const Transform* p = _transform.Parent();
  // Under an inactive parent this is false even when _activeSelf is true; that flag is kept and
  // counts again once the parent is active.
  const bool should = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
  if (should == _activeInHierarchy) return;
  // Stored before the children are visited, because each child reads this flag from its parent.
  _activeInHierarchy = should;
  auto& world = World::Current();
  if (should)
    world.OnObjectActivated(*this);
  else
    world.OnObjectDeactivated(*this);
  const auto& live = _transform.Children();
  if (live.empty()) return;
  // Callbacks may re-parent children, so walk a copy (on the stack for small families).
  constexpr std::size_t kInline = 16;
  if (live.size() <= kInline) {
    Transform* copy[kInline];
    const std::size_t n = live.size();
    std::copy(live.begin(), live.end(), copy);
    for (std::size_t i = 0; i < n; ++i) copy[i]->gameObject().RefreshActiveInHierarchy();
  } else {
    const auto copy = live;
    for (Transform* child : copy) child->gameObject().RefreshActiveInHierarchy();
  }
}

void GameObject::OnParentChanged() {
  RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Owner and type slot are set before OnComponentAttached, which may run Awake at once: hooks can
  // then use gameObject(), and casts can use their tables.
  c->_gameObject = this;
  c->_typeSlot = detail::TypeSlotOf(*c);
  Component& ref = *c;
  _components.push_back(std::move(c));
  World::Current().OnComponentAttached(ref);
}

void Destroy(GameObject* object) {
  if (object) World::Current().QueueDestroy(*object);
}

void Destroy(Component* component) {
  if (component) World::Current().QueueDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
  if (object && !object->_destroyed) World::Current().DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // GetScene reads the scene from the root, so changing it there moves the whole tree, even when a
  // child was passed in.
  GameObject& root = object->transform().Root()->gameObject();
  root._scene = &World::Current().Scenes().PersistentScene();
}

}  // namespace engine
