/*
 * Reads a decoration's fields and builds it as one primitive mesh under a root, with an optional
 * collider, level material and label. Read resolves the shape's name and checks the values; Build
 * then converts the size in metres into a scale, which depends on how large each primitive's mesh
 * is.
 */
#include "game/prefabs/DecorationPrefab.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/level/MaterialChange.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

DecorationPrefab::Config DecorationPrefab::Read(FieldReader& fields) {
  Config c;
  std::string shape = "box";
  if (fields.Field("shape", shape)) {
    bool known = false;
    // Compares against the lowercased enumerator names, so "Box" with a capital does not match.
    // The loop relies on Cone being the last enumerator.
    for (int s = 0; s <= static_cast<int>(engine::PrimitiveShape::Cone); ++s) {
      const auto candidate = static_cast<engine::PrimitiveShape>(s);
      std::string name(engine::PrimitiveShapeName(candidate));
      std::transform(name.begin(), name.end(), name.begin(), ::tolower);
      if (name == shape) {
        c.shape = candidate;
        known = true;
      }
    }
    if (!known)
      fields.Fail("shape",
                  "expected box, cylinder, sphere, capsule, cone or plane, not \"" + shape + "\"");
  }
  fields.Record(c);
  // The smallest of the three sides stands for all of them.
  if (fields.Has("size")) fields.AtLeast("size", std::min({c.size.x, c.size.y, c.size.z}), 0.01f);
  if (fields.Has("emission")) fields.Between("emission", c.emission, 0.0f, 4.0f);
  if (fields.Has("elevation")) fields.AtLeast("elevation", c.elevation, 0.0f);
  return c;
}

engine::GameObject* DecorationPrefab::Build(const Config& c, const Placed& placed,
                                            engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  glm::vec3 scale = c.size;
  // Puts the base at the elevation: height 2 at elevation 0.5 centres on 1.5. Cylinder and capsule
  // meshes are two units tall, so their y scale is halved.
  float centreY = c.elevation + c.size.y * 0.5f;
  if (c.shape == PrimitiveShape::Cylinder || c.shape == PrimitiveShape::Capsule)
    scale.y = c.size.y * 0.5f;
  if (c.shape == PrimitiveShape::Plane) {
    // The plane mesh measures 10 by 10, so a 3 m rug scales by 0.3. The centimetre of lift keeps
    // it from flickering against the floor.
    scale = {c.size.x / 10.0f, 1.0f, c.size.z / 10.0f};
    centreY = c.elevation + 0.01f;
  }
  engine::GameObject* part =
      Part("Shape", &root->transform(), c.shape, Mat(placed.name, c.color, c.emission),
           {0.0f, centreY, 0.0f}, scale);
  part->GetComponent<engine::MeshRenderer>()->castShadows = c.castShadows;
  if (c.solid) {
    // Spheres and cones take the box as well. A plane has no height to size a box from, so it gets
    // an explicit one, 0.1 high, on the root.
    if (c.shape == PrimitiveShape::Cylinder || c.shape == PrimitiveShape::Capsule)
      SolidCircle(*part);
    else if (c.shape == PrimitiveShape::Plane)
      SolidBox(*root, {c.size.x, 0.1f, c.size.z});
    else
      SolidBox(*part);
  }
  // The mesh is the root's child: the level's material goes onto it.
  if (c.levelMaterial) root->AddComponent<MaterialChange>()->isParent = true;
  if (!c.text.empty())
    Label("Text", &root->transform(), {0.0f, c.elevation + c.size.y + 0.4f, 0.0f}, c.text);
  return root;
}

}  // namespace game
