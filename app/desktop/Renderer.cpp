// Renderer: the frame's camera and light, then the passes stage by stage.
#include "app/desktop/Renderer.h"

#include <epoxy/gl.h>

#include "app/desktop/MeshPass.h"
#include "app/desktop/ParticlePass.h"
#include "app/desktop/TubePass.h"
#include "app/desktop/WorldTextPass.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace app {

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // Destroying the meshes, shadow map and scene target deletes GL objects, so the context must
  // still be current when a Renderer dies.
  Shutdown();
}

bool Renderer::Init(const engine::RenderQuality& quality, ImFont* font, std::string& error) {
  // Starting from a clean slate lets Init run again, say for a new quality. Any early return below
  // leaves `_ready` false, so Render draws nothing, and what was already made stays until the next
  // Shutdown.
  Shutdown();
  _quality = quality;
  _meshes.Init(quality.meshSegments);
  if (!_shadows.Init(quality.shadowMapSize, error)) return false;
  if (!_target.Init(quality, error)) return false;
  // The order of drawing within each stage: text last, over the sparks it may label.
  _passes.push_back(std::make_unique<MeshPass>(_meshes));
  _passes.push_back(std::make_unique<TubePass>());
  _passes.push_back(std::make_unique<ParticlePass>(_meshes));
  _passes.push_back(std::make_unique<WorldTextPass>(font));
  for (auto& pass : _passes)
    if (!pass->Init(quality, error)) return false;
  engine::Log::Info("render quality {}", quality.Describe());
  _ready = true;
  return true;
}

void Renderer::Shutdown() {
  // The passes go first because two of them were handed `_meshes`, which is destroyed last.
  _passes.clear();
  _target.Destroy();
  _shadows.Destroy();
  _meshes.Destroy();
  _ready = false;
}

void Renderer::SetUpFrame(glm::ivec2 drawable) {
  FrameView& f = _frame;
  f.drawable = drawable;
  f.quality = _quality;
  f.time = static_cast<float>(engine::Time::UnscaledTimeAsDouble());
  // Neither side can be zero here: Render turns away empty windows and the scene target is at
  // least one pixel each way.
  const float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
  if (engine::Camera* camera = engine::Camera::Main()) {
    f.pose = camera->FittedPose(aspect);
    // A camera moved back for a narrow screen needs that much more depth range.
    const float moved = glm::length(f.pose.position - camera->transform().Position());
    f.farPlane = camera->farClipPlane + moved;
    f.projection =
        engine::Camera::Projection(f.pose.fieldOfView, aspect, camera->nearClipPlane, f.farPlane);
    f.background = camera->backgroundColor;
    // With a far clip plane of 100 and a camera moved back by 20, the far plane becomes 120 and
    // the fog runs from 35 to 80, so the fog keeps its place in the world instead of creeping over
    // the scene.
    f.fogRange = {camera->farClipPlane * 0.15f + moved, camera->farClipPlane * 0.6f + moved};
  } else {
    // Without a main camera the view looks down at 45 degrees from 12 up and 12 back. The fog
    // range keeps the same 0.15 and 0.6 shares of the far plane, here 500.
    f.pose = {{0, 12, -12}, engine::Camera::LookRotation({0, -1, 1}), 60.0f};
    f.farPlane = 500.0f;
    f.projection = engine::Camera::Projection(60.0f, aspect, 0.3f, f.farPlane);
    f.fogRange = {75.0f, 300.0f};
  }
  f.view = engine::Camera::ViewMatrix(f.pose.position, f.pose.rotation);
  f.viewProjection = f.projection * f.view;

  // `sunDirection` is a public field, so its length is not relied on, but it must not be zero.
  f.sunDirection = glm::normalize(sunDirection);
  f.sunColor = LinearColor({1.0f, 0.95f, 0.86f}) * 1.9f;
  f.skyColor = LinearColor({0.70f, 0.80f, 0.98f}) * 0.55f;
  f.groundColor = LinearColor({0.62f, 0.52f, 0.42f}) * 0.28f;
  f.exposure = exposure;
  f.fogColor = LinearColor(glm::vec3(f.background));
  // Fit reads the pose, so the camera has to be settled before this.
  f.lightViewProjection = _shadows.Fit(f.pose, f.sunDirection);
  f.shadowTexture = _shadows.Texture();
  f.shadowTexel = 1.0f / static_cast<float>(_shadows.Size());
}

void Renderer::Render(engine::World& world, glm::ivec2 drawable) {
  // A window without area would make the aspect ratio divide by zero.
  if (!_ready || drawable.x <= 0 || drawable.y <= 0) return;
  // Passes draw at the scene target's size, which a render scale makes smaller.
  SetUpFrame(_target.Prepare(drawable));
  // SetUpFrame stored the scene's size in `drawable`; the window's own size is kept beside it. A
  // 1920 x 1080 window at scale 0.5 gives a drawable of 960 x 540. The depth texture is asked for
  // only after Prepare, which may have replaced it.
  _frame.window = drawable;
  _frame.sceneDepthTexture = _target.DepthTexture();
  for (auto& pass : _passes) pass->Collect(world, _frame);

  // The depth map is filled before the scene because lit draws sample it.
  const int model = _shadows.Begin(_frame.lightViewProjection);
  for (auto& pass : _passes) pass->DrawShadowCasters(model);
  _shadows.End();

  _target.Begin();
  // The background is already the colour on screen (sRGB), like the shaders' output.
  glClearColor(_frame.background.x, _frame.background.y, _frame.background.z, 1.0f);
  // glClear leaves depth untouched while depth writes are masked off, so the mask is opened first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  for (auto& pass : _passes) pass->DrawOpaque(_frame);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by opaque ones but leave no depth behind, so they cannot cut
  // holes in each other.
  glDepthMask(GL_FALSE);
  for (auto& pass : _passes) pass->DrawTransparent(_frame);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Culling winding goes back to GL's default, whatever a pass chose.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);

  _target.Resolve();
  // Resolve leaves the window bound at its full viewport with blending off, so blending is
  // switched on again for the overlays.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (auto& pass : _passes) pass->DrawOverlay(_frame);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace app
