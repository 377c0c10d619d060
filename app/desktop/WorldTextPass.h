// World texts: every switched-on WorldText as a camera-facing label at its object, sized by
// distance, with a dark rim. Labels are part of the 3D scene: each sits at its own depth
// (brought a text height toward the camera, so the floor or the pad under it never bites
// into it) and the depth test hides it behind whatever stands in front, the avatar
// included. When the scene is drawn smaller than the window, the labels are drawn after it
// is filtered up, at the window's full size, testing against the scene's depth by hand, so
// small captions keep their thin strokes. Glyphs come from Dear ImGui's font atlas, laid
// out by an ImGui draw list in window pixels.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/RenderPass.h"
#include "engine/ui/Rect.h"

namespace engine {
class WorldText;
}

struct ImFont;
struct ImDrawList;

namespace app {

class WorldTextPass : public RenderPass {
 public:
  // `font` is the HUD's font (ImGui's current font when null).
  explicit WorldTextPass(ImFont* font) : _font(font) {}
  ~WorldTextPass() override;

  bool Init(const engine::RenderQuality& quality, std::string& error) override;
  void Collect(engine::World& world, const FrameView& frame) override;
  void DrawTransparent(const FrameView& frame) override;
  void DrawOverlay(const FrameView& frame) override;

 private:
  struct Vertex {
    float x, y, z;  // drawable pixels from the top-left, NDC depth
    float u, v;
    std::uint32_t color;  // RGBA8, sRGB
  };

  void Draw(const FrameView& frame);

  ImFont* _font;
  ImDrawList* _list = nullptr;
  GlProgram _program;
  int _window = -1, _testSceneDepth = -1;
  unsigned _atlas = 0;  // the HUD's font texture, not ours to delete
  unsigned _vao = 0, _vbo = 0, _ebo = 0;
  struct Placed {
    const engine::WorldText* text;
    glm::vec3 screen;  // pixels from the bottom-left, distance in front
  };
  std::vector<Placed> _order;
  std::vector<engine::Rect> _taken;
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
};

}  // namespace app
