// One garment. It is a pooled object: a machine takes it from the pool of its kind, the needle
// stitches its pattern ("_tile" falling from initialTile to endTile), it drops along the
// machine's path into the machine's box, is carried, worn and sold, and goes back to its pool,
// which resets it.
//
// Its look is the material of the garment mesh under `mainCloth` ("_tile", "_logo",
// "_texture", "_color1" … "_color3", "_pattern_anim_speed"). Every part of the garment mesh
// shares that one material, so a write through ClothMaterial() recolours the whole garment.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/core/Enums.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class ClothBox;

class ClothController : public engine::Component {
 public:
  // The garment animator's trigger that plays the drop into the box.
  static const std::uint32_t kDropId;

  // The garment kind; models and boss boxes match on it.
  Enums::ClothType clothType = Enums::ClothType::Tshirt;
  // The pool the cloth returns to when sold.
  Pools::Types poolType = Pools::Types::Tshirt;
  // Sale value, set by the machine when sewing starts.
  int value = 0;
  // "_tile" of an unsewn cloth, and of a finished one (the needle never goes below it).
  float initialTile = 0.0f;
  float endTile = 0.0f;
  // The distinct rope colour kinds sewn into this cloth, ascending.
  std::vector<Pools::RopeColorType> ropeColorTypeList;
  // Picture names: the yarn texture sewn in and the stamped logo, empty for none.
  std::string texture;
  std::string logo;
  // Declared on the pooled object; nothing reads or writes it.
  std::string alpha;
  // The picture that stands for no logo: "_logo" goes back to it on every reset.
  std::string initialAlpha;
  // The visible garment: the garment mesh and its animator.
  engine::ObjectRef<engine::GameObject> mainCloth;
  // The stamped brand's badge on the garment, hidden until a logo is stamped (optional).
  engine::ObjectRef<engine::GameObject> logoBadge;
  // The drop path in the parent's space, filled by the machine from its own path. Its last
  // point is where the cloth lands (plus the box's offset), so it holds the machine's whole
  // path and nothing after it.
  std::vector<glm::vec3> waypoints;

  // Drops the finished cloth along `waypoints` into `clothBox` in `time` seconds; the box
  // counts it when it lands.
  void FinishSewing(float time, ClothBox& clothBox);
  // Puts `mat` on the garment mesh (the boss box shows its own look).
  void ChangeMaterial(const engine::MaterialPtr& mat);
  // The pattern animation speed for 1, 2 or 3 ropes; 0 leaves it, any other count is logged.
  void SetShaderSpeed(int ropeCount);
  // Shows the badge in the brand's colours (its first renderer takes `color`, the others
  // `accent`).
  void ShowLogoBadge(glm::vec4 color, glm::vec4 accent);

  // The garment mesh found under `mainCloth` when the cloth was enabled, or null.
  engine::MeshRenderer* SkinnedMeshRenderer() const { return _skinnedMeshRenderer.Get(); }
  // The garment's material (shared by every part of the mesh), or null without a mesh.
  engine::Material* ClothMaterial() const;
  // The garment's animator on `mainCloth`, or null.
  engine::Animator* GarmentAnimator() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ObjectRef<engine::MeshRenderer> _skinnedMeshRenderer;
};

}  // namespace game
