/*
 * Builds the device figures in layers: the host's reading first, then whatever SDL can tell over
 * it, then the graphics strings and video memory that CaptureGraphics stored earlier from the GL
 * context.
 */
#include "app/desktop/SdlDeviceInfo.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace app {

namespace {

std::string GlText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString gives null when it fails, and a std::string must not be built from null.
  return text ? text : "";
}

}  // namespace

void SdlDeviceInfo::CaptureGraphics() {
  _renderer = GlText(GL_RENDERER);
  _version = GlText(GL_VERSION);
  // Core OpenGL has no query for the video memory; NVIDIA's drivers answer this extension
  // (in KiB). Elsewhere it stays unknown.
  _videoMemoryMB = 0;
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kibibytes = 0;
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kibibytes);
    // Whole mebibytes: 8388608 KiB becomes 8192. If the query leaves the zero in place, the size
    // stays unknown.
    _videoMemoryMB = kibibytes > 0 ? kibibytes / 1024 : 0;
  }
  // An empty renderer name counts as no graphics, and Read then leaves the host's graphics figures
  // alone.
  _hasGraphics = !_renderer.empty();
}

engine::DeviceFigures SdlDeviceInfo::Read() {
  engine::DeviceFigures figures = _host.Read();
  // SDL's answer replaces the host's only when it is above zero, so a failed query does not wipe a
  // good figure.
  if (const int ram = SDL_GetSystemRAM(); ram > 0) figures.systemMemorySize = ram;
  if (const int cores = SDL_GetCPUCount(); cores > 0) figures.processorCount = cores;

  int percent = -1;
  using Status = engine::DeviceFigures::BatteryStatus;
  switch (SDL_GetPowerInfo(nullptr, &percent)) {
    case SDL_POWERSTATE_ON_BATTERY:
      figures.batteryStatus = Status::Discharging;
      break;
    case SDL_POWERSTATE_CHARGING:
      figures.batteryStatus = Status::Charging;
      break;
    case SDL_POWERSTATE_CHARGED:
      figures.batteryStatus = Status::Full;
      break;
    case SDL_POWERSTATE_NO_BATTERY:
      figures.batteryStatus = Status::Unknown;
      figures.batteryLevel = -1.0f;
      // Keeps the line after the switch from writing a level over the -1 that stands for no
      // battery.
      percent = -1;
      break;
    case SDL_POWERSTATE_UNKNOWN:
      break;  // SDL cannot tell: the host's reading stands
  }
  if (percent >= 0) figures.batteryLevel = static_cast<float>(percent) / 100.0f;

  if (_hasGraphics) {
    figures.graphicsDeviceType = engine::DeviceFigures::GraphicsDeviceType::OpenGLCore;
    figures.graphicsDeviceName = _renderer;
    figures.graphicsDeviceVersion = _version;
    figures.graphicsMemorySize = _videoMemoryMB;
  }
  return figures;
}

}  // namespace app
