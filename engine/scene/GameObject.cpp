#include "engine/scene/GameObject.h"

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
  const bool should = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
  if (should == _activeInHierarchy) return;
  _activeInHierarchy = should;
  auto& world = World::Current();
  if (should)
    world.OnObjectActivated(*this);
  else
    world.OnObjectDeactivated(*this);
  const auto children = _transform.Children();  // callbacks may re-parent
  for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->_gameObject = this;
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
  GameObject& root = object->transform().Root()->gameObject();
  root._scene = &World::Current().Scenes().PersistentScene();
}

}  // namespace engine
