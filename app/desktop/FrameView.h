// What every render pass needs to know about the frame being drawn: the camera, the light,
// the sun's shadow map and the quality settings. Filled by the Renderer once per frame.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Rect.h"

namespace app {

struct FrameView {
  glm::ivec2 drawable{0, 0};  // the scene's pixels (fewer than the window's under a render scale)
  glm::ivec2 window{0, 0};    // the window's pixels
  engine::CameraPose pose;    // as drawn (fitted to the screen's aspect)
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  float farPlane = 500.0f;
  glm::vec4 background{0.5f, 0.6f, 0.7f, 1.0f};  // sRGB
  float time = 0.0f;                             // real seconds, for procedural motion
  engine::RenderQuality quality;

  // One sun and a sky/ground ambient, in linear light.
  glm::vec3 sunDirection{0.0f, 1.0f, 0.0f};  // unit, toward the sun
  glm::vec3 sunColor{1.0f}, skyColor{0.5f}, groundColor{0.2f};
  float exposure = 1.0f;
  glm::vec3 fogColor{0.5f};  // linear
  glm::vec2 fogRange{75.0f, 300.0f};

  // The sun's depth map, sampled with hardware comparison.
  glm::mat4 lightViewProjection{1.0f};
  unsigned shadowTexture = 0;
  float shadowTexel = 1.0f / 2048.0f;

  // Set when the scene is drawn smaller than the window and filtered up: its depth, so that
  // overlays drawn at the window's size afterwards can still hide behind the scene.
  unsigned sceneDepthTexture = 0;

  // The screen interface's plates this frame (window pixels, origin bottom-left): world
  // texts that would fall on one are left out rather than drawn into the HUD.
  std::vector<engine::Rect> screenPlates;
};

}  // namespace app
