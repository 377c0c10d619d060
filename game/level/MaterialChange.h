// Gives a decoration the material of the level it stands in: entry b − 2 of the balance's
// materialsForLevel, b being the active scene's build index (level scenes start at 2). Done
// once, at creation; without the balance holder (a bare test floor) nothing changes.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

class MaterialChange : public engine::Component {
 public:
  // The mesh to change is on a child (the first that has one), not on this object.
  bool isParent = false;

  // The material name for the scene with build index `buildIndex`; none past the list.
  static std::optional<std::string> MaterialNameFor(int buildIndex);
  // One material per name, shared by every renderer that takes it (its base colour is that
  // of the first renderer to take it).
  static engine::MaterialPtr SharedMaterial(const std::string& name, glm::vec4 color);

  void Awake() override;
};

}  // namespace game
