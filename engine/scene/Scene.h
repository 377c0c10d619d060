// A loaded scene: its build index, name and root objects. The persistent scene holds
// the objects that survive scene loads.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(int buildIndex, std::string name, bool persistent)
      : _buildIndex(buildIndex), _name(std::move(name)), _persistent(persistent) {}

  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }
  bool IsPersistent() const { return _persistent; }
  // Root objects of this scene in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  int _buildIndex;
  std::string _name;
  bool _persistent;
};

}  // namespace engine
