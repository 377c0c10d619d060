// MeshPass: collecting MeshRenderers, and their three draws with the lit program.
#include "app/desktop/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/GpuMeshes.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace app {

namespace {

// How far the shape reaches from its object's origin, as placed.
float Radius(engine::PrimitiveShape shape, const glm::mat4& model) {
  const float extent = shape == engine::PrimitiveShape::Plane ? 5.0f : 1.0f;
  const glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                        glm::length(glm::vec3(model[2])));
  return extent * glm::length(scale);
}

}  // namespace

bool MeshPass::Init(const engine::RenderQuality& quality, std::string& error) {
  return _lit.Init(quality, error);
}

void MeshPass::Collect(engine::World& world, const FrameView& frame) {
  _opaque.clear();
  _transparent.clear();
  const auto* registry = world.FindSystem<engine::Registry<engine::MeshRenderer>>();
  if (!registry) return;
  const glm::vec3 eye = frame.pose.position;
  for (const engine::MeshRenderer* r : registry->Items()) {
    const engine::Material& m = r->DrawMaterial();
    glm::mat4 model = r->transform().LocalToWorldMatrix();
    // A walking character bobs a little: the animator's "MoveSpeed" drives it.
    if (auto* animator = r->gameObject().GetComponentInParent<engine::Animator>()) {
      float speed = std::clamp(animator->GetFloat("MoveSpeed"), 0.0f, 1.0f);
      if (speed > 0.01f) {
        float bob = std::abs(std::sin(frame.time * 11.0f * animator->speed)) * 0.07f * speed;
        model = glm::translate(glm::mat4(1.0f), glm::vec3(0, bob, 0)) * model;
      }
    }
    const float distance = glm::length(glm::vec3(model[3]) - eye);
    Item item{&_meshes.Of(r->shape),
              model,
              m.color,
              m.GetFloat("_Emission", 0.0f),
              m.GetFloat("_GridSize", 0.0f),
              r->castShadows,
              r->receiveShadows,
              distance,
              distance + Radius(r->shape, model),
              m.GetFloat("_Arc1", 360.0f)};
    (m.color.w < 0.999f ? _transparent : _opaque).push_back(item);
  }
  // Opaque: by their farthest point, so what is small and near goes first and the floor and
  // walls, which lie behind nearly everything, go last and skip the pixels already covered.
  std::sort(_opaque.begin(), _opaque.end(),
            [](const Item& a, const Item& b) { return a.farthest < b.farthest; });
  std::sort(_transparent.begin(), _transparent.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void MeshPass::DrawShadowCasters(int modelUniform) {
  for (const Item& item : _opaque) {
    if (!item.castShadows) continue;
    glUniformMatrix4fv(modelUniform, 1, GL_FALSE, glm::value_ptr(item.model));
    item.mesh->Draw();
  }
}

void MeshPass::Draw(const Item& item) {
  _lit.SetDraw(item.model, item.color, item.emissive, item.grid, item.receiveShadows, item.arc);
  item.mesh->Draw();
}

void MeshPass::DrawOpaque(const FrameView& frame) {
  if (_opaque.empty()) return;
  _lit.BindFrame(frame);
  for (const Item& item : _opaque) Draw(item);
}

void MeshPass::DrawTransparent(const FrameView& frame) {
  if (_transparent.empty()) return;
  _lit.BindFrame(frame);
  for (const Item& item : _transparent) Draw(item);
}

}  // namespace app
