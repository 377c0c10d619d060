/*
 * Awake replaces the material of one mesh renderer with one chosen by the active scene's build
 * index. The name comes from the balance list and the material from a shared table filled on first
 * use. If any piece is missing, Awake ends early and the renderer keeps what it had.
 */
#include "game/level/MaterialChange.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/balance/GameDataManager.h"

namespace game {

namespace {

engine::MeshRenderer* Target(engine::GameObject& self, bool isParent) {
  if (!isParent) return self.GetComponent<engine::MeshRenderer>();
  engine::Transform& t = self.transform();
  // Looks at direct children in order, not at anything deeper.
  for (int i = 0; i < t.ChildCount(); ++i)
    if (auto* r = t.GetChild(i)->gameObject().GetComponent<engine::MeshRenderer>()) return r;
  return nullptr;
}

}  // namespace

std::optional<std::string> MaterialChange::MaterialNameFor(int buildIndex) {
  const GameDataManager* data = GameDataManager::instance();
  if (!data) return std::nullopt;
  const auto& list = data->materialsForLevel();
  // With three names in the list, build index 2 gives entry 0 and 4 gives entry 2, while 1 (k =
  // -1) and 5 (k = 3) give none.
  const int k = buildIndex - 2;
  if (k < 0 || k >= static_cast<int>(list.size())) return std::nullopt;
  return list[static_cast<std::size_t>(k)];
}

engine::MaterialPtr MaterialChange::SharedMaterial(const std::string& name, glm::vec4 color) {
  // Materials are plain data, so one table serves every world.
  static std::map<std::string, engine::MaterialPtr> materials;
  // A new name gets a null entry here, filled on the next line; for a known name `color` is
  // ignored.
  engine::MaterialPtr& m = materials[name];
  if (!m) m = std::make_shared<engine::Material>(name, color);
  return m;
}

void MaterialChange::Awake() {
  if (!GameDataManager::instance()) return;
  engine::MeshRenderer* renderer = Target(gameObject(), isParent);
  if (!renderer) return;
  const int buildIndex = engine::World::Current().Scenes().ActiveScene().BuildIndex();
  const std::optional<std::string> name = MaterialNameFor(buildIndex);
  if (!name) {
    engine::Log::Error("{}: materialsForLevel has no entry for the scene with build index {}",
                       gameObject().Name(), buildIndex);
    return;
  }
  // Read before the swap so the look keeps its colour; white when the renderer has no material
  // yet.
  const glm::vec4 color =
      renderer->sharedMaterial() ? renderer->sharedMaterial()->color : glm::vec4(1.0f);
  renderer->SetSharedMaterial(SharedMaterial(*name, color));
}

}  // namespace game
