// Scenes by build index. Scene content comes from registered builders (a level file
// loader, the boot scene's managers …). LoadScene replaces every loaded scene except the
// persistent one at the end of the current frame, like the original engine; the builder
// runs inside a lifecycle batch so every object is configured before its Awake.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class World;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder builder);
  bool IsRegistered(int buildIndex) const { return _definitions.count(buildIndex) > 0; }
  // Highest registered build index + 1 (the size of the build list).
  int SceneCountInBuildSettings() const;

  // Requests a load at the end of this frame; false (and a log line) when the index is
  // not a registered scene.
  bool LoadScene(int buildIndex);
  // Loads now: destroys the current scene's objects and builds the new one.
  bool LoadSceneImmediate(int buildIndex);
  bool HasPendingLoad() const { return _pending >= 0; }

  Scene& ActiveScene() { return *_active; }
  Scene& PersistentScene() { return *_persistent; }
  // The scene new objects go to: the one being built, else the active one.
  Scene& TargetScene() { return _building ? *_building : *_active; }
  // Called by the world at the end of the frame.
  void ProcessPendingLoad();
  // Invoked after each load completes (build index).
  std::function<void(int)> onSceneLoaded;

 private:
  struct Definition {
    std::string name;
    Builder builder;
  };
  World& _world;
  std::map<int, Definition> _definitions;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _retired;  // the previous scene, kept until its objects are gone
  Scene* _building = nullptr;
  int _pending = -1;
};

}  // namespace engine
