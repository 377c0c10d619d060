/*
 * Checks how Material looks up properties by name and how MeshRenderer picks the material it draws
 * with. A property that was never set reads as a fallback instead of failing, and two of the names
 * reach plain members of the material. The renderer test follows one shared material through two
 * renderers, until one takes its own copy and later gives it up.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

TEST(MaterialTest, UnsetPropertiesReadAsTheirDefaults) {
  Material m("Rope");
  EXPECT_FLOAT_EQ(m.GetFloat("_tile"), 0.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_tile", 1.0f), 1.0f);
  // Still false after two reads, so reading with a fallback must not create the property.
  EXPECT_FALSE(m.HasFloat("_tile"));
  EXPECT_EQ(m.GetColor("_color1"), glm::vec4(1.0f));
  EXPECT_FALSE(m.HasColor("_color1"));
  EXPECT_EQ(m.GetTexture("_Logo"), "");

  m.SetFloat("_tile", 3.5f);
  m.SetColor("_color1", {1, 0, 0, 1});
  m.SetTexture("_Logo", "brand");
  EXPECT_FLOAT_EQ(m.GetFloat("_tile", 1.0f), 3.5f);
  EXPECT_EQ(m.GetColor("_color1"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(m.GetTexture("_Logo"), "brand");
}

TEST(MaterialTest, ColorAndMainTexAreTheBaseProperties) {
  Material m("Cloth", {0.2f, 0.4f, 0.6f, 1.0f});
  EXPECT_TRUE(m.HasColor("_Color"));
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  m.SetColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(m.color, glm::vec4(0, 1, 0, 1));
  m.SetTexture("_MainTex", "denim");
  EXPECT_EQ(m.mainTexture, "denim");
  EXPECT_TRUE(m.HasTexture("_MainTex"));
}

TEST(MeshRendererTest, SharedMaterialIsSharedUntilAnInstanceIsTaken) {
  auto shared = std::make_shared<Material>("Machine", glm::vec4(0.5f));
  MeshRenderer a(PrimitiveShape::Box, shared), b(PrimitiveShape::Box, shared);

  // Written after both renderers were built, so they must hold the material itself and not values
  // taken at construction.
  shared->SetFloat("_Arc1", 0.25f);
  EXPECT_FLOAT_EQ(a.DrawMaterial().GetFloat("_Arc1"), 0.25f);
  EXPECT_FLOAT_EQ(b.DrawMaterial().GetFloat("_Arc1"), 0.25f);

  // a's own copy starts from the shared values and changes alone.
  a.material().SetFloat("_Arc1", 0.9f);
  EXPECT_TRUE(a.HasOwnMaterial());
  EXPECT_FLOAT_EQ(a.DrawMaterial().GetFloat("_Arc1"), 0.9f);
  EXPECT_FLOAT_EQ(b.DrawMaterial().GetFloat("_Arc1"), 0.25f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Arc1"), 0.25f);

  // A new shared material replaces the copy.
  a.SetSharedMaterial(shared);
  // The pointer passed in is the one this renderer started with, so an early return for an
  // unchanged pointer would leave the 0.9 copy in place.
  EXPECT_FALSE(a.HasOwnMaterial());
  EXPECT_FLOAT_EQ(a.DrawMaterial().GetFloat("_Arc1"), 0.25f);

  MeshRenderer bare;
  EXPECT_EQ(bare.DrawMaterial().color, glm::vec4(1.0f));
}

}  // namespace
}  // namespace engine
