// Draws one built-in shape with a material at its object's transform.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveShape shape, MaterialPtr material = nullptr);

  PrimitiveShape shape = PrimitiveShape::Box;
  bool castShadows = true;
  bool receiveShadows = true;

  // The material shared with other renderers (changing it changes them all).
  const MaterialPtr& sharedMaterial() const { return _sharedMaterial; }
  void SetSharedMaterial(MaterialPtr material);

  // This renderer's own material: a copy of the shared one made on first use, so writes
  // touch only this renderer. Setting a shared material later drops the copy.
  Material& material();
  bool HasOwnMaterial() const { return _ownMaterial != nullptr; }

  // What the renderer draws with: the own copy, else the shared material, else plain white.
  const Material& DrawMaterial() const;

  // Switched-on renderers are listed in Registry<MeshRenderer>, which the renderer walks.
  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialPtr _sharedMaterial;
  std::unique_ptr<Material> _ownMaterial;
};

}  // namespace engine
