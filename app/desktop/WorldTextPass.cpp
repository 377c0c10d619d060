#include "app/desktop/WorldTextPass.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Registry.h"

namespace app {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uWindow;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uWindow.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindow.y * 2.0,
                     aPosition.z, 1.0);
}
)";

// The atlas is white with coverage in alpha; colours are already the ones on screen. Over
// the finished picture (uSceneDepth given) the depth test is done here, against the scene's.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uSceneDepth;
uniform int uTestSceneDepth;
uniform vec2 uWindow;
out vec4 fragColor;
void main() {
  if (uTestSceneDepth != 0 && gl_FragCoord.z > texture(uSceneDepth, gl_FragCoord.xy / uWindow).r)
    discard;
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).a);
}
)";

ImU32 ToColor(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, glm::clamp(c.w, 0.0f, 1.0f)));
}

}  // namespace

WorldTextPass::~WorldTextPass() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ebo) glDeleteBuffers(1, &_ebo);
  if (_list) IM_DELETE(_list);
}

bool WorldTextPass::Init(const engine::RenderQuality& quality, std::string& error) {
  if (!_program.Build(kVertex, kFragment, error)) return false;
  _window = _program.Uniform("uWindow");
  _testSceneDepth = _program.Uniform("uTestSceneDepth");
  _program.Use();
  glUniform1i(_program.Uniform("uAtlas"), 0);
  glUniform1i(_program.Uniform("uSceneDepth"), 1);
  if (!_font) _font = ImGui::GetFont();

  // The HUD's font texture, shared (made before the renderer). Its filter is linear with no
  // mipmaps: blurred mip glyphs wash small labels out.
  _atlas = static_cast<unsigned>(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID));
  if (!_atlas) {
    error = "the font atlas has no texture yet";
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, _atlas);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ebo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);

  _list = IM_NEW(ImDrawList)(ImGui::GetDrawListSharedData());
  return true;
}

void WorldTextPass::Collect(engine::World& world, const FrameView& frame) {
  _vertices.clear();
  _indices.clear();
  const auto* registry = world.FindSystem<engine::Registry<engine::WorldText>>();
  if (!registry || registry->Items().empty()) return;

  // Laid out in window pixels: drawn over the finished picture they are as sharp as the HUD.
  const glm::vec2 drawable(frame.window);
  ImDrawList& list = *_list;
  list._ResetForNewFrame();
  list.Flags |= ImDrawListFlags_AllowVtxOffset;  // many labels outgrow 16-bit indices
  list.PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(drawable.x, drawable.y));
  list.PushTextureID(_font->ContainerAtlas->TexID);

  const float pixelsPerUnitAtOne =
      drawable.y / (2.0f * std::tan(glm::radians(frame.pose.fieldOfView) * 0.5f));
  const float a = frame.projection[2][2], b = frame.projection[3][2];
  // A label far off still reads: never smaller than this (a little under 2 % of the
  // screen's short side).
  const float minimum = std::max(12.0f, 0.019f * std::min(drawable.x, drawable.y));
  // Nearest first, so that of two labels on the same spot the nearer one is drawn.
  _order.clear();
  for (const engine::WorldText* t : registry->Items()) {
    if (t->text.empty()) continue;
    const glm::vec3 s = engine::Camera::WorldToScreenPoint(frame.view, frame.projection,
                                                           t->transform().Position(), drawable);
    if (s.z <= 0.3f) continue;  // behind the camera or at the lens
    _order.push_back({t, s});
  }
  std::sort(_order.begin(), _order.end(),
            [](const Placed& l, const Placed& r) { return l.screen.z < r.screen.z; });
  _taken.clear();
  std::vector<float> depths;  // NDC depth per vertex of the draw list
  for (const Placed& placed : _order) {
    const engine::WorldText* t = placed.text;
    const glm::vec3 s = placed.screen;
    float size = t->fontSize * pixelsPerUnitAtOne / s.z;
    if (size < 4.0f) continue;
    size = std::max(size, minimum);
    // In front of its anchor by a text height: what stands nearer than that hides it.
    const float distance = std::max(0.31f, s.z - std::max(0.3f, t->fontSize));
    const float depth = (b - a * distance) / distance;  // eye z = -distance, through the projection
    const ImVec2 extent = _font->CalcTextSizeA(size, 1e9f, 0.0f, t->text.c_str());
    const ImVec2 at(s.x - extent.x * 0.5f, drawable.y - s.y - extent.y * 0.5f);
    // Bottom-left origin, as the interface's plates are given.
    const engine::Rect box{at.x, drawable.y - at.y - extent.y, extent.x, extent.y};
    const auto overlaps = [&box](const engine::Rect& o) {
      return box.x < o.x + o.width && o.x < box.x + box.width && box.y < o.y + o.height &&
             o.y < box.y + box.height;
    };
    // Off a HUD plate, and off a nearer label (two texts over each other read as neither).
    if (std::any_of(frame.screenPlates.begin(), frame.screenPlates.end(), overlaps) ||
        std::any_of(_taken.begin(), _taken.end(), overlaps))
      continue;
    _taken.push_back(box);
    const char* text = t->text.c_str();
    if (t->outline) {
      const float rim = std::max(1.0f, size / 18.0f);
      const ImU32 outline = IM_COL32(20, 20, 30, 220);
      // Four diagonal copies make the rim: every glyph pixel is shaded once per copy, and a
      // CPU rasteriser feels each of them.
      for (int dy = -1; dy <= 1; dy += 2)
        for (int dx = -1; dx <= 1; dx += 2)
          list.AddText(_font, size, ImVec2(at.x + dx * rim, at.y + dy * rim), outline, text);
    }
    list.AddText(_font, size, at, ToColor(t->color), text);
    depths.resize(static_cast<std::size_t>(list.VtxBuffer.Size), depth);
  }

  _vertices.reserve(static_cast<std::size_t>(list.VtxBuffer.Size));
  for (int i = 0; i < list.VtxBuffer.Size; ++i) {
    const ImDrawVert& v = list.VtxBuffer[i];
    _vertices.push_back(
        {v.pos.x, v.pos.y, depths[static_cast<std::size_t>(i)], v.uv.x, v.uv.y, v.col});
  }
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    if (cmd.UserCallback) continue;
    for (unsigned i = 0; i < cmd.ElemCount; ++i)
      _indices.push_back(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
  }
}

void WorldTextPass::DrawTransparent(const FrameView& frame) {
  if (frame.sceneDepthTexture == 0) Draw(frame);
}

void WorldTextPass::DrawOverlay(const FrameView& frame) {
  if (frame.sceneDepthTexture != 0) Draw(frame);
}

void WorldTextPass::Draw(const FrameView& frame) {
  if (_indices.empty()) return;
  _program.Use();
  glUniform2f(_window, static_cast<float>(frame.window.x), static_cast<float>(frame.window.y));
  glUniform1i(_testSceneDepth, frame.sceneDepthTexture != 0 ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, frame.sceneDepthTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _atlas);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
               _vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)), _indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

}  // namespace app
