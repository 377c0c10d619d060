// A node of the scene: a name, a tag, an active flag, a transform and components.
// Objects are owned by the world; game code holds raw pointers only for the duration of
// a call and ObjectRef for anything longer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  // A new active object in the active scene (or the scene being built); with a parent it
  // sits at the parent's origin.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // First object active in the hierarchy with the tag, in creation order; nullptr if none.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // First active object with that name.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    _transform.NotifyWatchers();  // the physics filters by layer
  }

  void SetActive(bool active);
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Destroy was called; the object goes at the end of the frame.
  bool IsDestroyPending() const { return _destroyPending; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* GetScene() const;

  // Adds a component; when the object is active its Awake and OnEnable run before this
  // returns (unless a LifecycleBatch is open, see World.h).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    Attach(std::move(owned));
    return c;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  // The first component of type T that `accept` takes (no list is made on the way).
  template <typename T, typename Accept>
  T* FindComponent(Accept&& accept) const {
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(c.get()); t && accept(*t)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() {
    for (Transform* t = &_transform; t; t = t->Parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class World;
  friend class Transform;
  friend class SceneManager;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject*);
  friend void DestroyImmediate(GameObject*);
  explicit GameObject(std::string name);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (Transform* child : _transform.Children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActiveInHierarchy();

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  bool _destroyed = false;
  std::size_t _objectIndex = 0;  // slot in the world's object list
  Scene* _scene = nullptr;       // meaningful on root objects; children ask their root
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

// Convenience forms of the original engine's free functions.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys an object and its children now (tests and shutdown only; game code uses Destroy).
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
