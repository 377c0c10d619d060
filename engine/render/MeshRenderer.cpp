/*
 * Chooses between a renderer's private material and the shared one, and keeps the renderer listed
 * in the registry while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

#include "engine/scene/Registry.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveShape shape, MaterialPtr material)
    : shape(shape), _sharedMaterial(std::move(material)) {}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  _sharedMaterial = std::move(material);
  // This destroys the copy, so a reference obtained earlier from material() must not be used
  // afterwards.
  _ownMaterial.reset();
}

Material& MeshRenderer::material() {
  if (!_ownMaterial) {
    // Copies the material's contents, not the pointer, so later edits to the shared one no longer
    // show here.
    _ownMaterial = _sharedMaterial ? std::make_unique<Material>(*_sharedMaterial)
                                   : std::make_unique<Material>();
  }
  return *_ownMaterial;
}

void MeshRenderer::OnEnable() {
  Enlist(*this);
}

void MeshRenderer::OnDisable() {
  Leave(*this);
}

const Material& MeshRenderer::DrawMaterial() const {
  static const Material kDefault("Default");
  if (_ownMaterial) return *_ownMaterial;
  if (_sharedMaterial) return *_sharedMaterial;
  return kDefault;
}

}  // namespace engine
